#pragma once

#include "operations/FontRegistryView.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace glyvant {

class LanguageTable;
class PlatformServices;

// Tools > "Font Registry": every value of the fonts registry with its data,
// the file it names and whether that file is there. Values whose file is
// gone can be removed after a question.
class TfrmFontRegistry : public QDialog {
    Q_OBJECT

public:
    TfrmFontRegistry(PlatformServices& platform, const LanguageTable& texts, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }
    QLabel* summaryLabel() const { return m_summary; }
    QPushButton* removeButton() const { return m_btnRemoveMissing; }

    void Refresh();
    void RemoveMissing();

protected:
    virtual bool Confirm(const QString& text);
    virtual void ShowError(const QString& text);

private:
    void ShowRows();
    QString Text(const std::string& key) const;

    PlatformServices& m_platform;
    const LanguageTable& m_texts;
    FontRegistryView m_view;
    QLabel* m_lblKey = nullptr;
    QTreeWidget* m_list = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_btnRefresh = nullptr;
    QPushButton* m_btnRemoveMissing = nullptr;
    QPushButton* m_btnClose = nullptr;
};

} // namespace glyvant
