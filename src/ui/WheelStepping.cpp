/*
 * Turns wheel events over an item view into one-row moves of its selection, carrying partial
 * notches between events in the caller's rest. It also tags views with a dynamic property, so that
 * any widget can later be asked whether it is one of the character lists.
 */
#include "ui/WheelStepping.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QVariant>
#include <QWheelEvent>

namespace glyvant {
namespace {

constexpr int WheelStep = 120; // one notch of a classic mouse wheel
constexpr const char* CharacterListProperty = "glyvantCharacterList";

} // namespace

void StepSelectionByWheel(QAbstractItemView& view, QWheelEvent* event, int& rest)
{
    // Accepted before any check, so the event does not travel on to a parent widget even when
    // nothing gets stepped.
    event->accept();
    QItemSelectionModel* selection = view.selectionModel();
    QAbstractItemModel* model = view.model();
    if (selection == nullptr || model == nullptr)
        return;
    // A notch is 120, and a negative delta (towards the user) steps down to the next row: rest 60
    // plus a delta of -200 gives -140, which makes one step down and leaves -20 for the next
    // event.
    rest += event->angleDelta().y();
    while (rest >= WheelStep || rest <= -WheelStep) {
        const bool down = rest < 0;
        rest += down ? WheelStep : -WheelStep;
        const QModelIndexList rows = selection->selectedRows();
        int first = -1;
        for (const QModelIndex& index : rows)
            if (first < 0 || index.row() < first)
                first = index.row();
        // With nothing selected, this notch is spent and any further whole notches stay in rest.
        if (first < 0)
            return;
        const QModelIndex target = model->index(first + (down ? 1 : -1), 0);
        // At the first or last row the notch is used up without a move.
        if (!target.isValid())
            continue;
        if (rows.size() == 1) {
            // One change, so whoever follows the selection hears of it once.
            selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        } else {
            // With rows 3 and 5 selected, a notch down deselects 3 and makes 4 selected and
            // current, leaving 4 and 5.
            selection->select(model->index(first, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
            selection->setCurrentIndex(target, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        view.scrollTo(target);
    }
}

void MarkAsCharacterList(QAbstractItemView& view)
{
    view.setProperty(CharacterListProperty, true);
}

bool IsCharacterList(const QWidget* widget)
{
    return widget != nullptr && widget->property(CharacterListProperty).toBool();
}

} // namespace glyvant
