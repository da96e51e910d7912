/*
 * Emits aboutToOpen before the base class shows the popup list.
 */
#include "ui/OpeningComboBox.h"

namespace glyvant {

void OpeningComboBox::showPopup()
{
    emit aboutToOpen();
    QComboBox::showPopup();
}

} // namespace glyvant
