#pragma once

#include "state/TipOfTheDay.h"

#include <QDialog>

class QCheckBox;
class QLabel;

namespace glyvant {

class LanguageTable;

// "Tip of the Day": one tip at a time, "Next" for the next one, and the
// check box that says whether the dialog comes up after start.
class TfrmTips : public QDialog {
    Q_OBJECT

public:
    TfrmTips(const LanguageTable& language, bool showAtStart, std::size_t firstTip, QWidget* parent = nullptr);

    bool showAtStart() const;
    std::size_t tipIndex() const { return m_tips.index(); }

private:
    void ShowTip();

    TipOfTheDay m_tips;
    QLabel* m_tip = nullptr;
    QCheckBox* m_chkShowTips = nullptr;
};

} // namespace glyvant
