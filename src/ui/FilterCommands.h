#pragma once

#include "ui/JobRunner.h"

#include <QObject>
#include <QString>

namespace glyvant {

class TfrmFilter;
class TfrmMain;

// The filter's commands: "Filter Fonts..." (Ctrl+F) and its tool button
// show the filter window; "Clear Filter" (Ctrl+Alt+F), its tool button and
// the window's own button clear it. Each change rebuilds the three lists,
// whatever tab is showing.
class FilterCommands : public QObject {
    Q_OBJECT

public:
    explicit FilterCommands(TfrmMain& window);
    ~FilterCommands() override;

    TfrmFilter& dialog() const { return *m_frmFilter; }

    void FilterFonts1Click();
    void ClearFilter1Click();
    // btnSetfilterClick, after the window's boxes went into the filter.
    void SetFilter();
    // "Clear Filter" and its tool button follow whether a filter is in force.
    void updatefilterenable();

    // The installed list's filtering runs as a job: a filter on texts or
    // embedding reads the TrueType and OpenType files in full on its thread.
    const JobRunner& jobs() const { return m_jobs; }
    // The window closes: the filtering stops before this returns.
    void Finish();

private:
    void RebuildLists();
    void FilterInstalledList();

    TfrmMain& m_window;
    TfrmFilter* m_frmFilter = nullptr;
    QString m_title; // the window's title without the dots of the reads
    bool m_finished = false;
    JobRunner m_jobs;
};

} // namespace glyvant
