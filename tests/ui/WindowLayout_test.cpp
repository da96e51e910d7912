// The main window at its smallest and with either panel squeezed, and the
// dialogs at their smallest: every caption, label and control keeps the
// room its text needs. ctest also runs these at QT_SCALE_FACTOR 1.5 and 2.
#include "ui/TfrmMain.h"

#include "operations/StatusRun.h"
#include "state/LanguageTable.h"
#include "state/ProgramSettings.h"
#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"
#include "ui/ElidedLabel.h"
#include "ui/FontSelectionPanel.h"
#include "ui/FontViewPanel.h"
#include "ui/MainMenus.h"
#include "ui/TfrmFontRegistry.h"
#include "ui/TfrmInstallMode.h"
#include "ui/TfrmStatus.h"
#include "ui/TfrmTips.h"
#include "ui/TfrmUninstallMode.h"
#include "UiTestApplication.h"
#include "organise/CollectionList.h"
#include "ui/TfrmFilter.h"
#include "ui/TfrmInput.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QSlider>
#include <QSplitter>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace glyvant::test {
namespace {

// Each test gets a fresh ScopedXdgEnvironment member; its root() is where the collection list of
// the dialog test is kept, and ApplicationSuite supplies the QApplication for the whole suite.
class WindowLayoutTest : public ApplicationSuite {
protected:
    ScopedXdgEnvironment m_environment;
};

// Ten rounds of event processing, so that shows, resizes and layout requests posted while an
// earlier round ran are handled too before any size is read.
void Settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// Builds the failure text: class name, object name, then the label's or button's text in quotes,
// with empty quotes for any other widget.
std::string Describe(const QWidget* widget)
{
    return widget->metaObject()->className() + std::string(" ") + widget->objectName().toStdString() + " \""
        + (qobject_cast<const QLabel*>(widget) ? qobject_cast<const QLabel*>(widget)->text().toStdString() : "")
        + (qobject_cast<const QAbstractButton*>(widget)
               ? qobject_cast<const QAbstractButton*>(widget)->text().toStdString()
               : "")
        + "\"";
}

// Every visible label, button and spin box of the window has at least the
// size its text needs; names too long for their place are cut with "…",
// within it.
void ExpectNothingCut(QWidget& window, const std::string& where)
{
    // Names the case in every failure below, since one helper runs for many languages, tabs and
    // splitter positions.
    SCOPED_TRACE(where);
    EXPECT_GE(window.width(), window.minimumWidth());
    int checked = 0;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        // An ElidedLabel is not held to its minimumSizeHint, since it may shrink and cut its text;
        // only the text it actually shows must fit its contents width. It is not counted.
        if (auto* elided = qobject_cast<ElidedLabel*>(widget)) {
            EXPECT_LE(elided->fontMetrics().horizontalAdvance(elided->text()), elided->contentsRect().width())
                << Describe(widget);
            continue;
        }
        // Checked widgets are every QLabel, every spin box, and the buttons with text that are not
        // on a tool bar; tool bar buttons are checked on their own in ExpectMainControlsWhole.
        const bool texty = qobject_cast<QLabel*>(widget) != nullptr
            || (qobject_cast<QAbstractButton*>(widget) != nullptr
                && !qobject_cast<QAbstractButton*>(widget)->text().isEmpty()
                && qobject_cast<QToolBar*>(widget->parentWidget()) == nullptr)
            || qobject_cast<QAbstractSpinBox*>(widget) != nullptr;
        if (!texty)
            continue;
        ++checked;
        const QSize needed = widget->minimumSizeHint();
        EXPECT_GE(widget->width(), needed.width()) << Describe(widget);
        EXPECT_GE(widget->height(), needed.height()) << Describe(widget);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // The '&' is taken out before measuring because it only marks the mnemonic and is not
            // drawn, so "&Open" is measured as "Open".
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text().remove(QLatin1Char('&'))),
                      button->contentsRect().width())
                << Describe(widget);
        }
    }
    // Without this, a window whose controls were not found would pass every check above with
    // nothing checked.
    EXPECT_GT(checked, 2) << "the controls were found";
}

// The main window's own: the size slider keeps a usable length, and no
// tool bar button goes into the overflow menu.
void ExpectMainControlsWhole(TfrmMain& window, const std::string& where)
{
    SCOPED_TRACE(where);
    ExpectNothingCut(window, where);
    // The slider is found by object name; the ASSERT returns from this helper, so a missing slider
    // skips the tool bar checks.
    auto* slider = window.findChild<QSlider*>(QStringLiteral("RxSlider1"));
    ASSERT_NE(slider, nullptr);
    // Usable means at least ten average characters of its own font, e.g. 70 pixels when the
    // average is 7.
    EXPECT_GE(slider->width(), slider->fontMetrics().averageCharWidth() * 10);
    QToolBar* toolBar = window.menus().toolBar();
    // A button moved into the tool bar's overflow menu would be hidden or outside the bar, so each
    // action's button must be visible and lie wholly inside the bar's rect.
    for (QAction* action : toolBar->actions()) {
        QWidget* button = toolBar->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << action->objectName().toStdString();
        EXPECT_TRUE(toolBar->rect().contains(button->geometry())) << action->objectName().toStdString();
    }
}

// A dialog shown at its smallest size, in both languages.
template <typename Make>
void ExpectDialogWhole(LanguageTable& texts, const std::string& name, Make make)
{
    // Each language gets a newly made dialog, built after SetLanguage so its texts are those of
    // that language. It is shown and settled first so the layout has set the minimum size it is
    // then shrunk to.
    for (int language : {0, 1}) {
        texts.SetLanguage(language);
        std::unique_ptr<QWidget> dialog = make();
        dialog->show();
        Settle();
        dialog->resize(dialog->minimumSize());
        Settle();
        ExpectNothingCut(*dialog, name + ", language " + std::to_string(language));
    }
    // Puts language 0 back for the next dialog and later tests.
    texts.SetLanguage(0);
}

TEST_F(WindowLayoutTest, NothingIsCutAtTheSmallestSizeInEitherLanguage)
{
    // One face whose name is 120 'W' characters, so the header text is far wider than its room;
    // the ASSERT below makes sure the state holds the full name and the cutting is left to the
    // view.
    auto platform = std::make_unique<FakePlatform>();
    // A name far wider than the header has room for.
    const std::string longName(120, 'W');
    platform->AddFace("Wide", {"Wide", longName, FaceInfo::TrueType, ""});
    TfrmMain::Options options;
    options.platform = std::move(platform);
    // Keeps the tips dialog from opening over the window at start.
    options.tipsAtStart = false;
    TfrmMain window(std::move(options));
    window.show();
    Settle();
    ASSERT_EQ(window.state().Preview.header(), longName);
    auto* splitter = qobject_cast<QSplitter*>(window.centralWidget());
    ASSERT_NE(splitter, nullptr);
    // The lower pane's title names the font too.
    window.menus().action(MainAction::FontCompare1)->trigger();
    Settle();

    // Four passes: both languages on the Installed tab, then both on the Collections tab.
    for (const auto& [language, tab] : {std::pair{0, LeftTab::Installed}, std::pair{1, LeftTab::Installed},
                                        std::pair{0, LeftTab::Collections}, std::pair{1, LeftTab::Collections}}) {
        window.SetLanguage(language);
        window.selectionPanel()->tabs()->setCurrentIndex(static_cast<int>(tab));
        Settle();
        // The minimum size can change with language and tab, so the window is shrunk again after
        // each change.
        window.resize(window.minimumSize());
        Settle();
        const std::string where = "language " + std::to_string(language) + ", tab " + std::to_string(static_cast<int>(tab));
        ExpectMainControlsWhole(window, where);
        // Each panel squeezed as far as the splitter lets it go.
        for (const QList<int>& sizes : {QList<int>{0, 10000}, QList<int>{10000, 0}}) {
            splitter->setSizes(sizes);
            Settle();
            EXPECT_GE(window.selectionPanel()->width(), 200);
            EXPECT_GE(window.fontView()->width(), 200);
            ExpectMainControlsWhole(window, where + (sizes.front() == 0 ? ", left squeezed" : ", right squeezed"));
        }
    }
    // Restores language 0 before closing.
    window.SetLanguage(0);
    window.close();
}

TEST_F(WindowLayoutTest, DialogsCutNothingAtTheirSmallestSize)
{
    LanguageTable texts;
    ProgramSettings settings;
    FakePlatform platform;
    // A single registry entry gives the font registry dialog a row to lay out.
    platform.SetFileOperationsOnDisk(false);
    ASSERT_TRUE(platform.WriteFontsKeyValue("Some Font (TrueType)", "some.ttf"));
    // A target folder far longer than the status window is wide.
    const std::string folder = "/" + std::string(300, 'f');

    ExpectDialogWhole(texts, "install mode", [&] { return std::make_unique<TfrmInstallMode>(settings, texts); });
    ExpectDialogWhole(texts, "uninstall mode", [&] { return std::make_unique<TfrmUninstallMode>(settings, texts); });
    ExpectDialogWhole(texts, "tips", [&] { return std::make_unique<TfrmTips>(texts, true, 0); });
    ExpectDialogWhole(texts, "filter", [&] { return std::make_unique<TfrmFilter>(texts); });
    // The collection name dialog checks names against this list.
    const CollectionList collections(m_environment.root(), texts);
    ExpectDialogWhole(texts, "collection name", [&] {
        auto input = std::make_unique<TfrmInput>(texts, collections);
        // The longest message in the red label.
        input->nameBox()->setText(QStringLiteral("a:b"));
        input->okButton()->click();
        return input;
    });
    ExpectDialogWhole(texts, "font registry", [&] { return std::make_unique<TfrmFontRegistry>(platform, texts); });
    // A copy run with one file, so the status dialog has a row, and the long folder appears in
    // both its target and its caption.
    StatusRun run(platform, texts, StatusMode::Copy, folder);
    run.AddFile("/fonts/a.ttf", "A", FontTypeTrueType);
    ExpectDialogWhole(texts, "status", [&] {
        return std::make_unique<TfrmStatus>(run, texts, "Copy Fonts", "Copy Fonts : " + folder, std::vector<QIcon>{});
    });
}

} // namespace
} // namespace glyvant::test
