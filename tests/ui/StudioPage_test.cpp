// The studio page as a user works it: every control under its name and
// caption, the picture drawn from the selected font's own file, the text box
// bound to the studio text setting, the effects, the mouse selection drawn
// over the picture and never into it, and saving, copying and cropping.
#include "ui/StudioPage.h"

#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"
#include "UiTestApplication.h"
#include "state/MainState.h"
#include "studio/StudioRenderer.h"
#include "studio/StudioState.h"
#include "ui/ColourButton.h"
#include "ui/FontListView.h"
#include "ui/FontViewPanel.h"
#include "ui/MainMenus.h"
#include "ui/StudioEffects.h"
#include "ui/StudioView.h"
#include "ui/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace glyvant::test {
namespace {

// Adds one member to ApplicationSuite: a ScopedXdgEnvironment that is built and destroyed with
// each test's fixture object.
class StudioPageTest : public ApplicationSuite {
protected:
    ScopedXdgEnvironment environment;
};

// Calls processEvents ten times, not once, so that events posted while earlier ones are being
// handled also run before the test looks at the window.
void Settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// Stores each warning in warnings instead of showing it, and returns the tip-of-the-day flag
// unchanged, so tests can check warnings afterwards.
class QuietMain : public TfrmMain {
public:
    explicit QuietMain(Options options) : TfrmMain(std::move(options)) {}
    void ShowWarning(const QString& text) override { warnings.push_back(text.toStdString()); }
    bool ShowTipOfTheDay(bool showAtStart) override { return showAtStart; }
    // Warnings as UTF-8, in the order ShowWarning received them; tests compare the whole vector or
    // its first entry.
    std::vector<std::string> warnings;
};

// The window with a folder of fonts browsed and one selected: the studio's
// picture comes from the selected file.
struct Studio {
    // Holds copies of the two fixture fonts; the window browses this folder, and Select and
    // FromFile look files up by their paths in it.
    TempDir fonts;
    std::unique_ptr<QuietMain> window;
    // Stays null until the browse has finished; Drawn reads it, so nothing may call Select before
    // it is set.
    StudioPage* page = nullptr;

    // Copies the fonts, builds a window on a FakePlatform with tips off, shows it, browses the
    // copies and waits, then selects the Regular file and types "Ab1", the same text FromFile
    // draws. page is read before Select because Select ends in Drawn, which uses page.
    Studio()
    {
        // A failed copy is reported with EXPECT, so construction goes on and a later check fails
        // with a clear message.
        for (const char* name : {"GlyvantTestSans-Regular.ttf", "GlyvantTestSans-DigitsOnly.ttf"})
            EXPECT_TRUE(WriteFile(fonts.file(name), ReadFileBytes(FixtureDir() + "/" + name)));
        auto platform = std::make_unique<FakePlatform>();
        // This face is registered only on the fake platform; the fonts the studio draws come from
        // the browsed files.
        platform->AddFace("Alpha", {"Alpha", "Alpha Regular", FaceInfo::TrueType, ""});
        TfrmMain::Options options;
        options.platform = std::move(platform);
        options.tipsAtStart = false;
        window = std::make_unique<QuietMain>(std::move(options));
        window->show();
        Settle();
        window->BrowseTo(fonts.path());
        // WaitForBrowse must succeed before the list is read; otherwise Select would find no rows.
        EXPECT_TRUE(WaitForBrowse(*window));
        Settle();
        page = window->Studio();
        Select("GlyvantTestSans-Regular.ttf");
        page->TextBox()->setText(QStringLiteral("Ab1"));
    }
    // Closes the window before the unique_ptr destroys it.
    ~Studio() { window->close(); }

    // Goes through the Browse list's rows, compares each row's FontPath with the copy's full path,
    // selects only the matching row, then waits for the render it starts. If no row matches, it
    // records a failure and the test goes on.
    void Select(const std::string& name)
    {
        FontListView* browse = window->List(LeftTab::Browse);
        for (int row = 0; row < browse->Model().rowCount(); ++row)
            if (browse->Model().EntryAt(row)->FontPath == fonts.file(name)) {
                browse->SelectOnly(row);
                Settle();
                Drawn();
                return;
            }
        ADD_FAILURE() << name << " is not listed";
    }
    // Pages index 1 is the studio. Switching to it starts a render, so this waits for that render
    // to finish.
    void ShowStudio()
    {
        window->FontView()->Pages()->setCurrentIndex(1);
        Settle();
        Drawn();
    }
    // Renders and saves run off the window's thread: wait for their ends.
    void Drawn()
    {
        // Waits until neither a render nor a save is running. A save that is still writing counts
        // as busy, so tests that save call this before they read the file.
        EXPECT_TRUE(ServeUntil([this] { return !page->Renders().Busy() && !page->Saves().Busy(); }));
    }
    // The studio once the picture asked for is drawn.
    StudioState& State()
    {
        Drawn();
        return window->State().Studio;
    }
    // When the name is missing, EXPECT_NE records the failure and nullptr is returned; callers
    // wrap uses in an if so the test keeps going.
    template <typename Widget>
    Widget* Find(const char* name)
    {
        auto* widget = window->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Status panels as these tests use them: 1 shows the picture size, 2 the pointer position, 3
    // the selection size.
    QString Panel(int index) { return window->StatusPanel(index)->text(); }
    // Builds the event in the view's own coordinates with the matching global point. The changed
    // button is always the left one, and buttons is the set held after the event, so a release
    // passes Qt::NoButton. sendEvent delivers it at once, without queuing.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        StudioView* view = page->View();
        QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
};

// "Ab1" at 25 points from one file, as the studio draws it. Its own
// registrations, made and dropped within the application of this test.
QImage FromFile(const std::string& file, const StudioLook& look)
{
    // FileFaces registers the file's faces for this call and drops them when it returns, so the
    // page's own registrations are not used.
    FileFaces faces;
    StudioScene scene;
    scene.text = QStringLiteral("Ab1");
    PreviewFont preview;
    // 25 is the point size; text and size must match the studio's for the pictures to compare
    // equal.
    preview.size = 25;
    scene.font = MakeStudioFont(faces.FaceFor(file).family, preview);
    scene.look = look;
    scene.area = QSize(1, 1);
    return RenderStudio(scene).picture;
}

// Counts exact QRgb matches, alpha included. qRgb sets alpha to 255, so only opaque pixels of that
// colour are counted.
int CountColour(const QImage& picture, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) == colour;
    return count;
}

TEST_F(StudioPageTest, EveryControlIsThereWithItsCaptionRangeAndFirstValue)
{
    Studio studio;
    const struct {
        const char* name;
        const char* english;
        const char* french;
    } captions[] = {
        {"btnSave", "Save", "Enregistrer"},     {"btnCopy", "Copy", "Copier"},
        {"btnCrop", "Crop", "Rogner"},          {"btnClearSelection", "Deselect", "Désélectionner"},
        {"chkAntiAlias", "Antialiased", "Lissé"}, {"chkReverse", "Flip Vert", "Retourner vert."},
        {"chkflip", "Flip Hor", "Retourner horiz."}, {"chkHorizontal", "Horizontal", "Horizontal"},
        {"chkbg", "Background", "Arrière-plan"}, {"chkoutlineshadow", "Outline Shadow", "Contour des ombres"},
        {"chkShadow1", "Shadow 1", "Ombre 1"},  {"chkShadow2", "Shadow 2", "Ombre 2"},
        {"btnFullShadow", "Full Shadow", "Ombre pleine"}, {"chkBlurText", "Blur Text", "Flouter le texte"},
        {"chkBlurShadow", "Blur Shadow", "Flouter les ombres"}, {"btnSelectPic", "Open", "Ouvrir"},
        {"btnClearImage", "Clear", "Effacer"},  {"btnKeepChanges", "Keep", "Garder"},
        {"btnUndoChanges", "Undo", "Annuler"},  {"btnFlipHorizontal", "Flip Horizontal", "Miroir horizontal"},
        {"btnFlipVertical", "Flip Vertical", "Miroir vertical"},
    };
    // Language 0 is English and 1 is French. Every named button is checked in both languages; a
    // missing name has already failed inside Find.
    for (int language : {0, 1}) {
        studio.window->SetLanguage(language);
        for (const auto& caption : captions) {
            if (auto* button = studio.Find<QAbstractButton>(caption.name)) {
                EXPECT_EQ(button->text().toStdString(), language == 0 ? caption.english : caption.french);
            }
        }
    }
    // Switched back to English, because the tooltips below are compared in English.
    studio.window->SetLanguage(0);
    const struct {
        const char* name;
        const char* hint;
    } hints[] = {
        {"btnSave", "Save Picture"},
        {"btnCopy", "Copy Image (or Selection) to Clipboard"},
        {"btnGradient1", "Select Shadow Color"},
        {"btnShadow2", "Select Shadow Color"},
        {"btnSelectPic", "Select Background Picture"},
        {"btnClearImage", "Clear Background Picture"},
        {"btnRotateLeft", "Rotate Counter Clockwise"},
        {"btnRotateRight", "Rotate Clockwise"},
        {"btnKeepChanges", "Make Changes Permanent"},
        {"btnUndoChanges", "Undo Last change"},
        {"btnFlipHorizontal", "Flip Selection Horizontally"},
        {"btnFlipVertical", "Flip Selection Vertically"},
        {"ScrollBar3", "Change Horizontal Offset"},
        {"ScrollBar4", "Change Vertical Offset"},
    };
    for (const auto& hint : hints) {
        if (auto* widget = studio.Find<QWidget>(hint.name)) {
            EXPECT_EQ(widget->toolTip().toStdString(), hint.hint) << hint.name;
        }
    }
    // btnShadow1 has no tooltip, while btnShadow2 has one.
    EXPECT_TRUE(studio.Find<QWidget>("btnShadow1")->toolTip().isEmpty());

    StudioEffects& effects = *studio.page->Effects();
    EXPECT_EQ(effects.tabText(0), "Gradient / Outline");
    EXPECT_EQ(effects.tabText(1), "Shadow / Blur");
    EXPECT_EQ(effects.tabText(2), "Image / Mirror");
    // The range starts at 75 %, and at that range ScrollBar2 runs from -12 to 13. The effects test
    // shows its maximum dropping to 2 when the range reaches 100 %.
    EXPECT_EQ(effects.lblRange->text(), "Range (75 %)");
    EXPECT_EQ(effects.ScrollBar2->minimum(), -12);
    EXPECT_EQ(effects.ScrollBar2->maximum(), 13);
    EXPECT_EQ(effects.ScrollBar2->value(), 2);
    EXPECT_EQ(effects.edtPensize->minimum(), 1);
    EXPECT_EQ(effects.edtPensize->maximum(), 40);
    EXPECT_EQ(effects.edtPensize->value(), 3);
    EXPECT_EQ(effects.edtBlurRadius->value(), 3);
    EXPECT_EQ(effects.ScrollBar3->maximum(), 200);
    EXPECT_TRUE(effects.chkShadow1->isChecked());
    EXPECT_TRUE(effects.chkBlurShadow->isChecked());
    EXPECT_TRUE(effects.chkoutlineshadow->isChecked());
    EXPECT_FALSE(effects.chkShadow2->isChecked());
    // The nine shadow-position buttons: all of them use a 100 ms repeat delay, and only the centre
    // one, index 4, does not auto-repeat.
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(effects.positions[i]->autoRepeat(), i != 4) << i;
        EXPECT_EQ(effects.positions[i]->autoRepeatDelay(), 100);
    }
    EXPECT_EQ(studio.Find<QTimer>("Timer1")->interval(), 50);
    EXPECT_EQ(studio.Find<QScrollArea>("ScrollBox1")->palette().color(QPalette::Window), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(studio.Find<QWidget>("imgResult")->cursor().shape(), Qt::CrossCursor);
}

// Resizes the window to its minimum size in both languages and on each effects tab, then requires
// every visible label, captioned button and spin box to be at least as wide as its
// minimumSizeHint.
TEST_F(StudioPageTest, NothingIsCutAtTheSmallestWindowInEitherLanguage)
{
    Studio studio;
    studio.ShowStudio();
    QTabWidget* effects = studio.page->Effects();
    for (int language : {0, 1}) {
        studio.window->SetLanguage(language);
        studio.window->resize(studio.window->minimumSize());
        for (int tab = 0; tab < effects->count(); ++tab) {
            effects->setCurrentIndex(tab);
            Settle();
            int checked = 0;
            for (QWidget* widget : studio.window->FontView()->findChildren<QWidget*>()) {
                const auto* button = qobject_cast<QAbstractButton*>(widget);
                const bool texty = qobject_cast<QLabel*>(widget) != nullptr
                    || (button != nullptr && !button->text().isEmpty())
                    || qobject_cast<QAbstractSpinBox*>(widget) != nullptr;
                if (!widget->isVisible() || !texty || qobject_cast<QLabel*>(widget) == widget->parentWidget())
                    continue;
                if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->objectName() == "lblheader")
                    continue; // the font's name is elided by design
                ++checked;
                EXPECT_GE(widget->width(), widget->minimumSizeHint().width())
                    << widget->objectName().toStdString() << " language " << language << " tab " << tab;
            }
            // Requiring more than ten checks ensures the filter did not quietly skip almost
            // everything.
            EXPECT_GT(checked, 10);
            // The last tab's rectangle must lie inside the tab bar, so no tab caption is pushed
            // past its end.
            EXPECT_TRUE(effects->tabBar()->rect().contains(effects->tabBar()->tabRect(effects->count() - 1)));
        }
    }
    // Restores English for whatever runs next in this application.
    studio.window->SetLanguage(0);
}

TEST_F(StudioPageTest, RendersOnItsPageFromTheSelectedFilesOwnGlyphs)
{
    Studio studio;
    QAction* copy = studio.window->Menus().Action(MainAction::Copy1);
    QAction* save = studio.window->Menus().Action(MainAction::SaveimagetoFile1);
    // While another page is shown, Copy and Save are disabled and no picture is drawn, even though
    // a font is selected and text has been typed.
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(studio.State().Picture().isNull()) << "nothing is drawn off the page";
    EXPECT_FALSE(studio.page->TextBox()->isVisible());

    studio.ShowStudio();
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(studio.page->TextBox()->isVisible());
    const QImage letters = studio.State().Picture();
    ASSERT_FALSE(letters.isNull());
    // The panel's text is " Picture: " followed by width "by" height, taken from the picture
    // itself.
    EXPECT_EQ(studio.Panel(1).toStdString(),
              " Picture: " + std::to_string(letters.width()) + " by " + std::to_string(letters.height()));
    EXPECT_EQ(studio.page->View()->size(), letters.size());
    EXPECT_GT(CountColour(letters, qRgb(0, 0, 0)), 0);
    // The page's picture is compared with a standalone render of the same file using the page's
    // current Look, which shows the page draws from that file's own face.
    EXPECT_EQ(letters, FromFile(studio.fonts.file("GlyvantTestSans-Regular.ttf"), studio.State().Look));

    // The digits-only file draws its own missing glyph for "A" and "b",
    // nothing from another font.
    studio.Select("GlyvantTestSans-DigitsOnly.ttf");
    // Compared with its own standalone render, the digits-only file's picture must differ from
    // Regular's; this catches another font being substituted for the letters that file lacks.
    EXPECT_NE(studio.State().Picture(), letters);
    EXPECT_EQ(studio.State().Picture(),
              FromFile(studio.fonts.file("GlyvantTestSans-DigitsOnly.ttf"), studio.State().Look));

    // Going back to page 0 clears the picture-size panel and disables Copy again.
    studio.window->FontView()->Pages()->setCurrentIndex(0);
    Settle();
    EXPECT_TRUE(studio.Panel(1).isEmpty());
    EXPECT_FALSE(copy->isEnabled());
}

TEST_F(StudioPageTest, TheTextBoxIsTheStudioTextSetting)
{
    Studio studio;
    studio.ShowStudio();
    QLineEdit* text = studio.page->TextBox();
    // Typing goes straight into Settings.UnicodeString, which is held as UTF-8 in a std::string.
    EXPECT_EQ(text->maxLength(), 256);
    text->setText(QStringLiteral("AAAA"));
    EXPECT_EQ(studio.window->State().Settings.UnicodeString, "AAAA");
    const int wide = studio.State().Picture().width();
    // A character appended to the setting elsewhere shows at the next update.
    studio.window->State().Settings.UnicodeString += "\xC3\xA9"; // é
    // The setting is changed directly, so only UpdateScreen brings the box up to date; é is
    // appended as its two UTF-8 bytes.
    studio.window->FontView()->UpdateScreen();
    EXPECT_EQ(text->text(), QStringLiteral("AAAA\u00E9"));
    text->setText(QStringLiteral("A"));
    const QImage narrow = studio.State().Picture();
    // One "A" draws narrower than "AAAA", which gives the burst below a picture it can be
    // recognised by.
    EXPECT_LT(narrow.width(), wide);
    // Renders asked for in a row, each replacing the one before: the last
    // one's picture is the one that stays.
    for (const char* typed : {"AAAAAAAA", "AAAAAAAAAAAAAAAA", "AAAA", "A"})
        text->setText(QString::fromLatin1(typed));
    EXPECT_EQ(studio.State().Picture(), narrow);
    EXPECT_EQ(studio.Panel(1).toStdString(),
              " Picture: " + std::to_string(narrow.width()) + " by " + std::to_string(narrow.height()));
}

TEST_F(StudioPageTest, EffectsReachTheLookAndThePicture)
{
    Studio studio;
    studio.ShowStudio();
    StudioEffects& effects = *studio.page->Effects();
    const QImage plain = studio.State().Picture();

    effects.chkBlur->setChecked(true);
    EXPECT_TRUE(studio.State().Look.blur);
    // Blur changes the picture, and turning it off must give back exactly the unblurred picture,
    // so the effect leaves nothing behind.
    EXPECT_NE(studio.State().Picture(), plain);
    effects.edtBlurRadius->setValue(7);
    EXPECT_EQ(studio.State().Look.blurRadius, 7);
    effects.chkBlur->setChecked(false);
    EXPECT_EQ(studio.State().Picture(), plain);

    effects.ScrollBar1->setValue(100);
    EXPECT_EQ(effects.lblRange->text(), "Range (100 %)");
    // With the range at 100 %, ScrollBar2's maximum drops from 13 to 2. The value was already 2,
    // so it stays where it was.
    EXPECT_EQ(effects.ScrollBar2->maximum(), 2);
    EXPECT_EQ(effects.ScrollBar2->value(), 2);
    EXPECT_EQ(studio.State().Look.gradientRange, 100);
    effects.ScrollBar2->setValue(0);
    EXPECT_EQ(effects.lbloffset->text(), "Offset (0 %)");

    // Top left: X + 1, Y - 1; the centre puts both to 0.
    effects.positions[0]->click();
    EXPECT_EQ(studio.State().Look.shadowOffsetX, 0);
    EXPECT_EQ(studio.State().Look.shadowOffsetY, 0);
    effects.positions[8]->click();
    EXPECT_EQ(studio.State().Look.shadowOffsetX, -1);
    EXPECT_EQ(studio.State().Look.shadowOffsetY, 1);
    effects.positions[4]->click();
    EXPECT_EQ(studio.State().Look.shadowOffsetX, 0);

    // Shadow 1 is turned off, and the horizontal flip must then give exactly the mirror image of
    // the picture drawn just before it.
    effects.chkShadow1->setChecked(false);
    const QImage unflipped = studio.State().Picture();
    studio.Find<QCheckBox>("chkflip")->setChecked(true);
    EXPECT_TRUE(studio.State().Look.flipHorizontal);
    EXPECT_EQ(studio.State().Picture(), unflipped.mirrored(true, false));
}

TEST_F(StudioPageTest, GradientMenuSwitchesAndInvertsColours)
{
    Studio studio;
    studio.ShowStudio();
    StudioEffects& effects = *studio.page->Effects();
    PreviewState& preview = studio.window->State().Preview;
    const QList<QAction*> menu = effects.btnGradient1->actions();
    // The gradient button's menu has exactly two actions: switch, then invert.
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0]->text(), "Switch Colors");
    EXPECT_EQ(menu[1]->text(), "Invert colors");
    menu[0]->trigger();
    EXPECT_EQ(preview.Gradient1, (Rgb{255, 255, 0}));
    EXPECT_EQ(effects.btnGradient1->Colour(), (Rgb{255, 255, 0}));
    menu[1]->trigger();
    // Inverting changes the text colour to white and Shadow 1 to mid grey, and the colour buttons
    // follow. The gradient colours stay as they were.
    EXPECT_EQ(preview.TextColor, (Rgb{255, 255, 255}));
    EXPECT_EQ(preview.Shadow1, (Rgb{127, 127, 127}));
    EXPECT_EQ(effects.btnShadow1->Colour(), (Rgb{127, 127, 127}));
    EXPECT_EQ(preview.Gradient1, (Rgb{255, 255, 0})) << "gradients are not inverted";
    EXPECT_EQ(studio.Find<ColourButton>("colorbtnText")->Colour(), (Rgb{255, 255, 255}));
    // A colour chosen on a studio button renders at once.
    emit effects.btnShadow2->colourChosen({1, 2, 3});
    EXPECT_EQ(preview.Shadow2, (Rgb{1, 2, 3}));
}

TEST_F(StudioPageTest, TheMouseSelectsOverThePictureNotIntoIt)
{
    Studio studio;
    studio.ShowStudio();
    const QImage picture = studio.State().Picture();
    // Dragging up and to the left, from (20, 15) to (4, 3).
    studio.Mouse(QEvent::MouseButtonPress, {20, 15}, Qt::LeftButton);
    studio.Mouse(QEvent::MouseMove, {4, 3}, Qt::LeftButton);
    EXPECT_EQ(studio.Panel(2), " Pos = (4,3)");
    // Sizes include both ends: 20 - 4 + 1 = 17 and 15 - 3 + 1 = 13.
    EXPECT_EQ(studio.Panel(3), " Selection = 17 by 13");
    // During the drag, the outline keeps the press point first. After release the stored rectangle
    // is ordered, with (4, 3) before (20, 15).
    EXPECT_EQ(studio.page->View()->Outline(), (SelectionRect{20, 15, 4, 3}));
    studio.Mouse(QEvent::MouseButtonRelease, {4, 3}, Qt::NoButton);
    EXPECT_EQ(studio.State().Selection.Rect, (SelectionRect{4, 3, 20, 15}));
    // The selection outline exists only in the view; the stored picture stays pixel-for-pixel the
    // same.
    EXPECT_EQ(studio.State().Picture(), picture) << "the outline is the view's, not the picture's";

    // Copy takes the selection; Crop keeps it.
    studio.page->Copy1Click();
    // The clipboard image must hold exactly the 17 by 13 area the selection covers.
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB888), picture.copy(4, 3, 17, 13));
    studio.page->btnCropClick();
    EXPECT_EQ(studio.State().Picture().size(), QSize(17, 13));
    EXPECT_EQ(studio.Panel(1), " Picture: 17 by 13");
    // After a crop the selection panel is cleared, and a second crop with nothing selected gives
    // one warning and leaves the picture alone.
    EXPECT_TRUE(studio.Panel(3).isEmpty());
    EXPECT_TRUE(studio.window->warnings.empty());
    studio.page->btnCropClick();
    EXPECT_EQ(studio.window->warnings, std::vector<std::string>{"No area selected !"});

    // Any screen update drops the selection.
    studio.Mouse(QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton);
    studio.Mouse(QEvent::MouseMove, {5, 5}, Qt::LeftButton);
    studio.Mouse(QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
    ASSERT_TRUE(studio.State().Selection.HasSelection());
    // UpdateScreen clears the stored selection and the view's outline.
    studio.window->FontView()->UpdateScreen();
    EXPECT_FALSE(studio.State().Selection.HasSelection());
    EXPECT_TRUE(studio.page->View()->Outline().IsEmpty());
}

TEST_F(StudioPageTest, SaveWritesJpegOrGifAndSaysWhyItCannot)
{
    Studio studio;
    studio.ShowStudio();
    TempDir out;
    QString path;
    int asked = 0;
    // Dialogs are replaced by hooks: savePath returns the path under test, and an empty path means
    // cancel. transparentGif counts how often it is asked and always answers yes.
    studio.page->Ask.savePath = [&] { return path; };
    studio.page->Ask.transparentGif = [&] { ++asked; return true; };

    // The mixed-case ".Jpeg" suffix still writes JPEG, shown by the FF D8 FF start of the file,
    // and no transparency question is asked.
    path = QString::fromStdString(out.file("picture.Jpeg"));
    studio.page->SaveimagetoFile1Click();
    studio.Drawn();
    EXPECT_EQ(ReadFileBytes(out.file("picture.Jpeg")).substr(0, 3), "\xFF\xD8\xFF");
    EXPECT_EQ(asked, 0);

    path = QString::fromStdString(out.file("picture.png"));
    // The menu action goes through the same save as the direct call. A ".png" name still gets
    // GIF89a data and one transparency question.
    studio.window->Menus().Action(MainAction::SaveimagetoFile1)->trigger();
    studio.Drawn();
    EXPECT_EQ(ReadFileBytes(out.file("picture.png")).substr(0, 6), "GIF89a") << "any other name is a GIF";
    EXPECT_EQ(asked, 1);
    const QImage gif(QString::fromStdString(out.file("picture.png")), "GIF");
    // Because transparency was answered yes, the bottom-left pixel of the saved GIF is fully
    // transparent.
    EXPECT_EQ(qAlpha(gif.convertToFormat(QImage::Format_ARGB32).pixel(0, gif.height() - 1)), 0);

    // A folder where the file should go: a message, nothing written.
    std::filesystem::create_directory(out.file("taken.gif"));
    path = QString::fromStdString(out.file("taken.gif"));
    studio.page->SaveimagetoFile1Click();
    studio.Drawn();
    ASSERT_EQ(studio.window->warnings.size(), 1u);
    EXPECT_EQ(studio.window->warnings[0].rfind("The picture could not be saved:\n" + out.file("taken.gif"), 0), 0u)
        << studio.window->warnings[0];

    // Cancel writes nothing.
    path.clear();
    studio.page->SaveimagetoFile1Click();
    EXPECT_EQ(studio.window->warnings.size(), 1u);
}

TEST_F(StudioPageTest, BackgroundPictureOpensTurnsAndFailsWithItsName)
{
    Studio studio;
    studio.ShowStudio();
    TempDir folder;
    QImage background(300, 120, QImage::Format_RGB888);
    background.fill(QColor(9, 8, 7));
    // PNG data is saved under a ".gif" name, and it still loads as the background.
    ASSERT_TRUE(background.save(QString::fromStdString(folder.file("back.gif")), "PNG"));
    QString path = QString::fromStdString(folder.file("back.gif"));
    studio.page->Ask.backgroundPath = [&] { return path; };
    studio.page->btnSelectPicClick();
    EXPECT_EQ(studio.State().BackgroundImageName, folder.file("back.gif"));
    // The picture takes the background's size, 300 by 120. The label shows the file name without
    // its folder.
    EXPECT_EQ(studio.State().Picture().size(), QSize(300, 120));
    EXPECT_EQ(studio.page->Effects()->lblName->text(), "back.gif");
    studio.page->RotateClick(true);
    // Rotating swaps the sides, giving 120 by 300.
    EXPECT_EQ(studio.State().Picture().size(), QSize(120, 300));

    path = QString::fromStdString(folder.file("missing.bmp"));
    studio.page->btnSelectPicClick();
    ASSERT_EQ(studio.window->warnings.size(), 1u);
    // A missing file gives this exact warning and keeps the previous background name.
    EXPECT_EQ(studio.window->warnings[0], "The picture file does not exist:\n" + folder.file("missing.bmp"));
    EXPECT_EQ(studio.State().BackgroundImageName, folder.file("back.gif"));

    studio.page->btnClearImageClick();
    // Clearing the background removes it, and the picture no longer has the rotated background's
    // size.
    EXPECT_NE(studio.State().Picture().size(), QSize(120, 300));
    EXPECT_FALSE(studio.State().HasBackground());
}

} // namespace
} // namespace glyvant::test
