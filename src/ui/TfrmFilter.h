#pragma once

#include "organise/FilterState.h"
#include "ui/UiTexts.h"

#include <QDialog>

#include <array>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace glyvant {

class LanguageTable;

// "Filter Fonts": the criteria of the filter on seven tabs. Made once at
// start and shown modally again and again, so its text boxes keep what they
// held; every other box is loaded from the filter each time it is shown.
class TfrmFilter : public QDialog {
    Q_OBJECT

public:
    enum Page { NamePage, FamilyPage, TypePage, StylePage, CharsetPage, UnicodePage, EmbeddingPage, PageCount };
    enum Text { Copyright, Trademark, Designer, Manufacturer, License, FontName, TextCount };

    TfrmFilter(LanguageTable& texts, QWidget* parent = nullptr);
    ~TfrmFilter() override;

    // FormShow: the boxes (not the texts) from the filter.
    void LoadFrom(const FilterState& filter);
    // Set Filter, steps 1 and 2: the boxes and texts into the filter. The
    // caller derives the rest (Update) and rebuilds the lists.
    void ApplyTo(FilterState& filter) const;

    QTabWidget* tabs() const { return m_tabs; }
    QLineEdit* textBox(Text text) const { return m_texts[text]; }
    QPushButton* fillDownButton() const { return m_fillDown; }
    QPushButton* setButton() const { return m_btnSetfilter; }
    QPushButton* setAndCloseButton() const { return m_button4; }
    QPushButton* clearButton() const { return m_btnClearfilter; }
    QPushButton* closeButton() const { return m_button3; }
    // The check boxes of a page, in their order on it.
    const std::vector<QCheckBox*>& boxes(Page page) const { return m_boxes[page]; }
    QPushButton* selectAllButton(Page page) const { return m_selectAll[page]; }
    QPushButton* selectNoneButton(Page page) const { return m_selectNone[page]; }
    QRadioButton* andButton(Page page) const { return m_and[page]; }
    QRadioButton* orButton(Page page) const { return m_or[page]; }
    QCheckBox* onlyNameDiffBox() const { return m_chkOnlyNameDiff; }

signals:
    // "Set Filter" (and "Set Filter && Close") and "Clear Filter".
    void setFilter();
    void clearFilter();

private:
    QWidget* BuildNamePage();
    QWidget* BuildBoxPage(Page page, const std::vector<std::pair<const char*, std::string>>& boxes, bool andOr,
                          bool scrolled);
    QCheckBox* Box(Page page, const char* name, const std::string& key, QWidget* parent);
    void AddAndOr(Page page, QWidget* parent, QBoxLayout* layout);

    LanguageTable& m_language;
    UiTexts m_ui;
    int m_listener = 0;
    QTabWidget* m_tabs = nullptr;
    std::array<QLineEdit*, TextCount> m_texts{};
    QPushButton* m_fillDown = nullptr;
    QCheckBox* m_chkOnlyNameDiff = nullptr;
    std::array<std::vector<QCheckBox*>, PageCount> m_boxes;
    std::array<QPushButton*, PageCount> m_selectAll{};
    std::array<QPushButton*, PageCount> m_selectNone{};
    std::array<QRadioButton*, PageCount> m_and{};
    std::array<QRadioButton*, PageCount> m_or{};
    QPushButton* m_btnClearfilter = nullptr;
    QPushButton* m_btnSetfilter = nullptr;
    QPushButton* m_button4 = nullptr;
    QPushButton* m_button3 = nullptr;
};

} // namespace glyvant
