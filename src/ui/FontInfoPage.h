#pragma once

#include "fontinfo/FontReport.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QTextEdit;

namespace glyvant {

class MainState;

// The "Font Info" page (tshInfo): the information report of the selected
// font in a read-only view (memoinfo), headings bold and underlined. Each
// update composes the whole report off-screen and shows it in one step.
class FontInfoPage : public QWidget {
    Q_OBJECT

public:
    using CollectionSource = std::function<std::vector<ReportCollection>()>;

    explicit FontInfoPage(MainState& state, QWidget* parent = nullptr);

    QTextEdit* Report() const { return m_memoinfo; }
    // The report as shown, one line per paragraph.
    QString ReportText() const;

    // Rebuilds the report of the selected font.
    void UpdateScreen();
    // Diagnostic mode: the report ends with the system's name and the fonts
    // the toolkit lists.
    void SetDiagnosticMode(bool on);
    // The collections the report names: every collection with its fonts'
    // names, in list order. None until one is set.
    void SetCollectionSource(CollectionSource source) { m_collections = std::move(source); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainState& m_state;
    QTextEdit* m_memoinfo = nullptr;
    CollectionSource m_collections;
    std::optional<std::string> m_systemText; // set in diagnostic mode
};

} // namespace glyvant
