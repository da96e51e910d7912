#pragma once

#include "catalogue/CacheMaintenance.h"
#include "state/OptionsModel.h"
#include "ui/UiTexts.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace glyvant {

class MainState;

// What the options window asks of the main window.
class OptionsHost {
public:
    virtual MainState& state() = 0;
    // After OK stored the values in the settings: what else must follow.
    virtual void ApplyOptions(const OptionsEffects& effects) = 0;
    // Runs work away from the window's thread once the cache is free, then
    // ended on the window's thread.
    virtual void RunCacheWork(std::function<void()> work, std::function<void()> ended) = 0;

protected:
    ~OptionsHost() = default;
};

// "Glyvant Options": five pages of settings, filled from the settings when
// the window is made and stored by OK. The folder buttons store their
// folder at once, and the language list switches the interface at once
// (only OK stores it). The database page shows the font cache and runs its
// upkeep.
class TfrmOptions : public QDialog {
    Q_OBJECT

public:
    // Asks for a folder; "" when the user cancelled.
    using FolderPicker = std::function<std::string(QWidget* parent, const QString& title, const QString& start)>;

    explicit TfrmOptions(OptionsHost& host, QWidget* parent = nullptr);
    ~TfrmOptions() override;

    void SetFolderPicker(FolderPicker picker) { m_picker = std::move(picker); }
    const OptionsModel& optionsModel() const { return m_model; }
    // Whether a cache job runs now.
    bool busy() const { return m_busy; }

    void Button1Click();
    void BitBtn1Click(int tag); // 1 install folder, 2 uninstall folder
    void DatabaseClick(CacheJob job);
    void ShowDatabaseInfo();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildSettingsPage();
    QWidget* BuildInstallPage();
    QWidget* BuildUninstallPage();
    QWidget* BuildViewPage();
    QWidget* BuildDatabasePage();
    QCheckBox* Check(QWidget* parent, const char* name, bool checked);
    QPushButton* Button(QWidget* parent, const char* name);
    void FillControls();
    void TakeControls();
    void SetBusy(bool busy);

    OptionsHost& m_host;
    OptionsModel m_model;
    UiTexts m_texts;
    FolderPicker m_picker;
    int m_languageListener = 0;
    bool m_busy = false;
    bool m_fontChosen = false;

    QTabWidget* m_tabs = nullptr;
    QComboBox* m_cbxLanguage = nullptr;
    QFontComboBox* m_FontComboBox1 = nullptr;
    QCheckBox* m_chkColorPicker = nullptr;
    QCheckBox* m_chkToolbar = nullptr;
    QCheckBox* m_chkShowFontNamePanel = nullptr;
    std::array<QRadioButton*, 4> m_grpInstall{};
    QLineEdit* m_edtInstallFolder = nullptr;
    QCheckBox* m_chkAskUninstall = nullptr;
    std::array<QRadioButton*, 4> m_grpUninstall{};
    QLineEdit* m_edtUnInstallFolder = nullptr;
    QLineEdit* m_edtPreview = nullptr;
    QCheckBox* m_chkHighlightInstalled = nullptr;
    QCheckBox* m_chkSystem = nullptr;
    QCheckBox* m_chkRotated = nullptr;
    QCheckBox* m_chkShowPreviewBox = nullptr;
    QCheckBox* m_chkShowInvalid = nullptr;
    QCheckBox* m_chkShowColors = nullptr;
    QLabel* m_lblDatabase = nullptr;
    QLabel* m_lblDBStatus = nullptr;
    QLabel* m_lblRecords = nullptr;
    QLabel* m_lblsize = nullptr;
    QLabel* m_lblDBError = nullptr;
    QPushButton* m_btnRepairDatabase = nullptr;
    QPushButton* m_btnCompactDatabase = nullptr;
    QPushButton* m_btnClearDatabase = nullptr;
    QPushButton* m_Button1 = nullptr;
    QPushButton* m_Button2 = nullptr;
};

} // namespace glyvant
