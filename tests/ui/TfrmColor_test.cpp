// The colour picker as a user works it: the controls following one colour,
// typed colour texts, the wheel, the swatches and palette files, its
// settings, the grab's availability, and the colour buttons of the main
// window opening it while "ColorPicker" is on.
#include "ui/TfrmColor.h"

#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"
#include "UiTestApplication.h"
#include "state/LanguageTable.h"
#include "state/MainState.h"
#include "ui/ColourButton.h"
#include "ui/ColourViews.h"
#include "ui/ScreenSampler.h"
#include "ui/TfrmMain.h"
#include "view/NamedColours.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

// Fixture for the picker tests. A second picker made in the same test is built on the same store,
// which is how the settings test reads back what the first picker kept.
class TfrmColorTest : public ApplicationSuite {
protected:
    ScopedXdgEnvironment environment;
    LanguageTable language;
    SettingsStore store;
    std::vector<QString> messages;

    // Builds a picker whose message hook appends to messages instead of showing a box. The tests
    // count refusals by its size.
    std::unique_ptr<TfrmColor> Picker()
    {
        auto picker = std::make_unique<TfrmColor>(language, store);
        picker->Ask.message = [this](const QString& text) { messages.push_back(text); };
        return picker;
    }
};

// Sends a press and a matching release straight to the widget, bypassing the event loop, so the
// widget's handlers have run by the time Click returns. The release passes Qt::NoButton as the
// held buttons because the button is up by then.
void Click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

TEST_F(TfrmColorTest, EveryControlFollowsTheColour)
{
    auto picker = Picker();
    // Worked: 0x93, 0x70, 0xDB are 147, 112, 219. The brightness bar takes the integer mean, 478 /
    // 3 = 159. The hue is 260 because blue is the largest channel and green the smallest: 240 + 60
    // × (147 − 112) / 107 ≈ 259.6.
    picker->SetColour({0x93, 0x70, 0xDB});
    EXPECT_EQ(picker->edit(0)->value(), 0x93);
    EXPECT_EQ(picker->bar(2)->value(), 0xDB);
    EXPECT_EQ(picker->bar(3)->value(), (0x93 + 0x70 + 0xDB) / 3);
    EXPECT_EQ(picker->edit(3)->value(), 260);
    EXPECT_EQ(picker->colourList()->currentIndex(), 86); // the second "mediumpurple"
    EXPECT_EQ(picker->colourText()->text(), ""); // no notation chosen yet
    // Display 4 writes the three channels as decimal numbers separated by commas.
    picker->SetDisplay(4);
    EXPECT_EQ(picker->colourText()->text(), "147,112,219");

    // Typing in the red box: the colour follows, the box keeps its text.
    picker->edit(0)->setValue(255);
    EXPECT_EQ(picker->colour(), (Rgb{255, 0x70, 0xDB}));
    EXPECT_EQ(picker->bar(0)->value(), 255);
    // No named colour is 255, 112, 219, so the list drops to no selection rather than keeping the
    // purple.
    EXPECT_EQ(picker->colourList()->currentIndex(), -1);
    EXPECT_EQ(picker->colourText()->text(), "255,112,219");

    // The hue bar at 360 gives the colour of 0.
    picker->bar(4)->setValue(0);
    // Setting 0 first gives a reference colour. Setting 360 must land on the same colour, since
    // both are the same point of the hue circle.
    const Rgb atZero = picker->colour();
    picker->bar(4)->setValue(360);
    EXPECT_EQ(picker->colour(), atZero);
    EXPECT_EQ(picker->edit(3)->value(), 360); // the source's own box shows what was set

    // The brightness bar from mean 100 to 130.
    picker->SetColour({255, 40, 5});
    // Worked: the mean of 255, 40, 5 is 100, and reaching 130 needs 90 more in the sum. Red is
    // already at 255, so green and blue take 45 each, giving 85 and 50; the mean is 390 / 3 = 130.
    picker->bar(3)->setValue(130);
    EXPECT_EQ(picker->colour(), (Rgb{255, 85, 50}));

    // Inversion subtracts each channel from 255, so 255, 85, 50 becomes 0, 170, 205.
    picker->btnInvertClick();
    EXPECT_EQ(picker->colour(), (Rgb{0, 170, 205}));
    picker->colourList()->setCurrentIndex(3);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the test emits it to act as one.
    emit picker->colourList()->activated(3);
    EXPECT_EQ(picker->colour(), NamedColours()[3].colour);
}

TEST_F(TfrmColorTest, TypedTextsAreReadOrRefused)
{
    auto picker = Picker();
    // Display 0 reads hexadecimal. The test expects the letters x, y and z to be skipped and the
    // remaining pairs 12, AB and 34 to become the channels.
    picker->SetColour({1, 2, 3});
    picker->SetDisplay(0);
    picker->colourText()->setText(QStringLiteral("xyz12ab34"));
    picker->btnSetClick();
    EXPECT_EQ(picker->colour(), (Rgb{0x12, 0xAB, 0x34}));
    EXPECT_TRUE(messages.empty());
    // Display 8 gets four numbers here. The text is refused with one message, and the colour from
    // the previous step stays.
    picker->SetDisplay(8);
    picker->colourText()->setText(QStringLiteral("0,0,200,100"));
    picker->btnSetClick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Unable to convert color values.");
    EXPECT_EQ(picker->colour(), (Rgb{0x12, 0xAB, 0x34}));
}

TEST_F(TfrmColorTest, TheWheelTakesHueAndSaturationUnderThePointer)
{
    auto picker = Picker();
    picker->SetColour({255, 255, 255});
    // c is the wheel's centre column, so (c, 0) is the topmost point of the rim, expected to give
    // hue 90 at full saturation.
    const int c = TfrmColor::WheelSide / 2;
    Click(picker->wheel(), QPoint(c, 0)); // the top of the rim
    EXPECT_EQ(picker->bar(4)->value(), 90);
    EXPECT_EQ(picker->bar(5)->value(), 255);
    // Worked: hue 90 at full saturation and value gives red 255 × (1 − |90 / 60 − 1|) = 127.5,
    // rounded to 128, with green 255 and blue 0.
    EXPECT_EQ(picker->colour(), (Rgb{128, 255, 0}));
    // What was drawn there is what was taken.
    const QImage drawn = picker->wheel()->image();
    // Comparing the painted pixel with the clicked result ties the wheel's drawing to the mapping
    // that clicks use.
    EXPECT_EQ(FromQColor(drawn.pixelColor(c, 0)), HsvToRgbInt(90, 255, 255));
}

TEST_F(TfrmColorTest, SwatchesAndPaletteFiles)
{
    TempDir folder;
    auto picker = Picker();
    // The swatches start with built-in colours. A middle click stores the current colour into a
    // swatch, and a left click takes the swatch's colour.
    EXPECT_EQ(picker->swatch(0)->colour(), (Rgb{0xFF, 0x00, 0xAE}));
    EXPECT_EQ(picker->swatch(5)->colour(), (Rgb{0xFF, 0xDD, 0x00}));
    picker->SetColour({10, 20, 30});
    Click(picker->swatch(1), QPoint(3, 3), Qt::MiddleButton); // stores
    EXPECT_EQ(picker->swatch(1)->colour(), (Rgb{10, 20, 30}));
    Click(picker->swatch(0), QPoint(3, 3)); // takes
    EXPECT_EQ(picker->colour(), (Rgb{0xFF, 0x00, 0xAE}));

    const std::string saved = folder.file("mine.plt");
    picker->Ask.paletteSavePath = [&] { return QString::fromStdString(saved); };
    picker->SavePaletteClick();
    // Each line is a $ and eight hex digits with the channels in blue, green, red order, ending in
    // CR LF. Swatch 1, holding 10, 20, 30, becomes $001E140A.
    EXPECT_EQ(ReadFileBytes(saved), "$00AE00FF\r\n$001E140A\r\n$00CEE23A\r\n$00A9FF00\r\n$0000DDFF\r\n$0000DDFF\r\n");

    // A file with five colours changes no swatch.
    const std::string shortFile = folder.file("short.plt");
    // Five entries with CR LF endings: the file is refused with one message and no swatch is
    // touched.
    ASSERT_TRUE(WriteFile(shortFile, "clRed\r\nclLime\r\nclBlue\r\nclWhite\r\nclBlack\r\n"));
    picker->Ask.paletteOpenPath = [&] { return QString::fromStdString(shortFile); };
    picker->LoadPaletteClick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(picker->swatch(0)->colour(), (Rgb{0xFF, 0x00, 0xAE}));
    // Six entries with LF endings, mixing colour names with a decimal number, are accepted without
    // a new message. 16777215 is 0xFFFFFF, which is white.
    ASSERT_TRUE(WriteFile(shortFile, "clRed\nclLime\nclBlue\nclWhite\nclBlack\n16777215\n"));
    picker->LoadPaletteClick();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(picker->swatch(0)->colour(), (Rgb{255, 0, 0}));
    EXPECT_EQ(picker->swatch(5)->colour(), (Rgb{255, 255, 255}));
}

TEST_F(TfrmColorTest, KeepsItsSettingsInTheColorsGroup)
{
    {
        auto picker = Picker();
        picker->SetColour({1, 2, 3});
        Click(picker->swatch(2), QPoint(3, 3), Qt::MiddleButton);
        picker->SetDisplay(6);
        picker->findChild<QComboBox*>(QStringLiteral("cbxZoom"))->setCurrentIndex(11);
        // Execute runs a modal loop and returns only when the dialog ends, so the reject is queued
        // beforehand and fires from inside that loop.
        QTimer::singleShot(0, picker.get(), [&picker] { picker->reject(); });
        // Cancelling still keeps the swatch, display and zoom choices. The picker is destroyed at
        // the end of this block, before the store is read.
        EXPECT_FALSE(picker->Execute({4, 5, 6}));
    }
    // Swatch index 2 is kept under the key mempan3 in the Colors group.
    EXPECT_EQ(store.ReadColour("Colors", "mempan3.Color", {}), (Rgb{1, 2, 3}));
    auto again = Picker();
    EXPECT_EQ(again->swatch(2)->colour(), (Rgb{1, 2, 3}));
    EXPECT_EQ(again->displayList()->currentIndex(), 6);
    EXPECT_EQ(again->findChild<QComboBox*>(QStringLiteral("cbxZoom"))->currentIndex(), 11);
    EXPECT_EQ(again->settings().crosshair, Crosshair::Cross);
}

TEST_F(TfrmColorTest, OkTakesTheColourAndCancelLeavesIt)
{
    auto picker = Picker();
    QTimer::singleShot(0, picker.get(), [&picker] {
        picker->edit(1)->setValue(99);
        picker->accept();
    });
    // A change made while the dialog is open comes back on accept: green 20 became 99.
    EXPECT_EQ(picker->Execute({10, 20, 30}), (Rgb{10, 99, 30}));
    QTimer::singleShot(0, picker.get(), [&picker] {
        picker->edit(1)->setValue(7);
        // Closing the window counts as cancel: Execute gives no colour even though green was
        // changed to 7.
        picker->close();
    });
    EXPECT_FALSE(picker->Execute({10, 20, 30}));
}

TEST_F(TfrmColorTest, WithoutAScreenToSampleTheGrabIsDisabledWithItsHint)
{
    auto picker = Picker(); // offscreen: neither X11 nor a portal
    EXPECT_EQ(picker->sampler().method(), GrabMethod::None);
    // With GrabMethod::None, the grab button is disabled and its tooltip gives the reason.
    EXPECT_FALSE(picker->grabButton()->isEnabled());
    EXPECT_EQ(picker->grabButton()->toolTip(), "Screen colour picking is not available in this session.");
}

TEST_F(TfrmColorTest, TheMagnifierShowsTheBlockAndGivesItsPixels)
{
    // A 32 × 26 block of one colour with a single different pixel at (16, 13), the pixel the
    // magnifier treats as the one under the pointer.
    QImage block(32, 26, QImage::Format_RGB32);
    block.fill(QColor(10, 20, 30));
    block.setPixel(16, 13, qRgb(200, 100, 50)); // the pointer's pixel
    // At factor 5 that pixel fills the centre cell. The point (cell.x + 1, cell.y + 1) lies inside
    // that cell, while (0, 0) shows the surrounding colour.
    const QImage none = ScreenSampler::Magnified(block, 5, Crosshair::None);
    const PixelRect cell = CentreCell(5);
    EXPECT_EQ(none.pixelColor(cell.x + 1, cell.y + 1), QColor(200, 100, 50));
    EXPECT_EQ(none.pixelColor(0, 0), QColor(10, 20, 30));
    const QImage cross = ScreenSampler::Magnified(block, 5, Crosshair::Cross);
    const auto [cx, cy] = CrosshairCentre(5);
    // With a cross, the crosshair's pixels are inverted: 10, 20, 30 becomes 245, 235, 225. At
    // factor 5 the arm still covers ten pixels left of the centre but not eleven.
    EXPECT_EQ(cross.pixelColor(cx - 10, cy), QColor(245, 235, 225)); // inverted
    EXPECT_EQ(cross.pixelColor(cx - 11, cy), QColor(10, 20, 30));

    auto picker = Picker();
    picker->magnifier()->SetImage(none);
    // Clicking the centre cell of the shown image makes that pixel's colour the picker's colour.
    Click(picker->magnifier(), QPoint(cell.x + 1, cell.y + 1));
    EXPECT_EQ(picker->colour(), (Rgb{200, 100, 50}));
    picker->ClearZoomClick();
    // Clearing fills the magnifier with the window's palette colour; (80, 60) is one sample point
    // of that fill.
    EXPECT_EQ(picker->magnifier()->image().pixelColor(80, 60), picker->palette().color(QPalette::Window));
}

TEST_F(TfrmColorTest, FrameTextAndDraggingByTheBackground)
{
    auto picker = Picker();
    auto* font = picker->findChild<QPushButton*>(QStringLiteral("btnFont"));
    // The frame starts with its sample word, and the font button stays off until text is turned
    // on. Turning text off again leaves the frame with empty text.
    EXPECT_EQ(picker->frame()->text(), "Tintorama");
    EXPECT_FALSE(font->isEnabled());
    picker->UseTextClick(true);
    EXPECT_EQ(picker->frame()->text(), "Color Text");
    EXPECT_TRUE(font->isEnabled());
    picker->UseTextClick(false);
    EXPECT_EQ(picker->frame()->text(), "");
    EXPECT_FALSE(font->isEnabled());

    // The window is shown and placed so that pos() and mapToGlobal give real positions for the
    // drag.
    picker->show();
    picker->move(100, 100);
    const QPoint before = picker->pos();
    // A press on the background, a move of 30 by 20 with the left button held, and a release must
    // move the whole window by the same offset.
    const QPoint at(3, picker->height() - 3); // the margin: background
    const QPoint global = picker->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picker.get(), &press);
    // For a move event the button argument is Qt::NoButton, and the left button is passed as held.
    QMouseEvent move(QEvent::MouseMove, at + QPoint(30, 20), global + QPoint(30, 20), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(picker.get(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, at + QPoint(30, 20), global + QPoint(30, 20), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picker.get(), &release);
    EXPECT_EQ(picker->pos(), before + QPoint(30, 20));
    picker->hide();
}

// Main window whose warnings are collected and whose tip of the day returns its argument without
// showing anything.
class QuietMain : public TfrmMain {
public:
    explicit QuietMain(Options options) : TfrmMain(std::move(options)) {}
    void ShowWarning(const QString& text) override { warnings.push_back(text.toStdString()); }
    bool ShowTipOfTheDay(bool showAtStart) override { return showAtStart; }
    std::vector<std::string> warnings;
};

// Builds the main window on a fake platform, with no tip at start.
std::unique_ptr<QuietMain> MainWindow()
{
    TfrmMain::Options options;
    options.platform = std::make_unique<FakePlatform>();
    options.tipsAtStart = false;
    return std::make_unique<QuietMain>(std::move(options));
}

TEST_F(TfrmColorTest, ColourButtonsOpenThePickerWhileTheSettingIsOn)
{
    auto window = MainWindow();
    auto* button = window->findChild<ColourButton*>(QStringLiteral("btnShadow1"));
    ASSERT_NE(button, nullptr);
    // The test requires the ColorPicker setting to be on, so the colour button goes through the
    // picker.
    ASSERT_TRUE(window->state().Settings.ColorPicker);
    button->SetColour({1, 2, 3});
    QWidget* shown = nullptr;
    // The click opens a modal dialog, so the work inside it is queued beforehand: it records which
    // widget is modal, sets red to 200 and accepts.
    QTimer::singleShot(0, window.get(), [&] {
        shown = QApplication::activeModalWidget();
        window->picker()->edit(0)->setValue(200);
        window->picker()->accept();
    });
    button->click();
    EXPECT_EQ(shown, window->picker());
    EXPECT_EQ(button->colour(), (Rgb{200, 2, 3}));
    // The accepted colour reaches both the button and the Shadow1 colour of the preview state.
    EXPECT_EQ(window->state().Preview.Shadow1, (Rgb{200, 2, 3}));

    // With the setting off, a QColorDialog opens instead. The test has no handle to it, so a timer
    // scans the top-level widgets every 20 ms and rejects the visible dialog.
    window->state().Settings.ColorPicker = false;
    QColorDialog* system = nullptr;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, window.get(), [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QColorDialog*>(top); dialog && dialog->isVisible()) {
                system = dialog;
                dialog->reject();
            }
    });
    poll.start(20);
    button->click();
    poll.stop();
    EXPECT_NE(system, nullptr);
    // Rejecting the system dialog keeps the colour from the previous step.
    EXPECT_EQ(button->colour(), (Rgb{200, 2, 3}));
}

} // namespace
} // namespace glyvant::test
