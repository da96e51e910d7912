#pragma once

#include <QComboBox>

namespace glyvant {

// A combo box that says when its list is about to open, so that the items
// can be made afresh for what is selected at that moment.
class OpeningComboBox : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void aboutToOpen();
};

} // namespace glyvant
