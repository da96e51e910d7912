/*
 * Runs a duplicate font search from the command line and prints its result. It resolves the start
 * folders, refuses any folder that cannot be read, and turns the options into search criteria. It
 * then runs one DupSearch and reads its rows and counters back. The rows come out either as a JSON
 * document grouped by set number, or as tab-separated lines followed by the search's status line.
 * Any failure before or during the search prints one error line and returns exit code 1; otherwise
 * it returns 0.
 */
#include "app/DupesCommand.h"

#include "app/CommandLine.h"
#include "app/JsonWriter.h"
#include "app/OperationCommandSupport.h"
#include "app/PlainText.h"
#include "tools/DupCellFormat.h"
#include "tools/DupDates.h"
#include "tools/DupFolders.h"
#include "tools/DupSearch.h"
#include "tools/DupTexts.h"

#include <QDateTime>

#include <iostream>

namespace glyvant {

namespace {

// The criteria the options ask for; same contents when none is given.
DupCriteria CriteriaOf(const CommandArguments& arguments)
{
    DupCriteria criteria;
    criteria.contents = arguments.Has("--contents");
    criteria.names = arguments.Has("--names");
    criteria.partial = arguments.Has("--partial");
    if (criteria.partial)
        criteria.diffPattern = arguments.Value("--partial");
    criteria.sameDate = arguments.Has("--dates");
    criteria.caseSensitive = arguments.Has("--case");
    criteria.ignoreEmpty = arguments.Has("--ignore-empty");
    criteria.recursive = arguments.Has("--recursive");
    // Contents is switched on only when neither it nor any name criterion was asked for, so a name
    // criterion given alone keeps contents off.
    if (!criteria.contents && !criteria.anyNameCriterion())
        criteria.contents = true;
    return criteria;
}

// A day count of the list as local date and time, ISO 8601 without a zone;
// null for a stamp the list leaves empty.
void DateField(JsonWriter& json, const char* key, double days)
{
    json.Key(key);
    // A day count of zero stands for an empty stamp, so it is written as null rather than
    // converted.
    if (days == 0) {
        json.Null();
        return;
    }
    // The day count is split into a Julian day and a second within that day; the time is the
    // second added to midnight, and the QDateTime carries no zone.
    const DayAndSecond split = SplitDays(days);
    const QDateTime stamp(QDate::fromJulianDay(split.julianDay), QTime(0, 0).addSecs(split.second));
    json.String(stamp.toString(Qt::ISODate).toStdString());
}

void AppendRow(const DupRow& row, JsonWriter& json)
{
    json.BeginObject()
        .Path("path", row.path)
        .Path("folder", row.folder)
        .Path("fileName", row.name)
        .Field("size", row.size)
        .Field("type", row.typeName);
    DateField(json, "modified", row.modified);
    DateField(json, "accessed", row.accessed);
    DateField(json, "created", row.created);
    json.EndObject();
}

std::string Summary(const DupSearch& search)
{
    // The status is the text of the progress message panel with the surrounding whitespace
    // trimmed, so both output forms end with the same words.
    return QString::fromStdString(search.progress().panel(DupProgress::PanelMessage)).trimmed().toStdString();
}

void PrintJson(const DupSearch& search)
{
    JsonWriter json;
    json.BeginObject().Key("sets").BeginArray();
    // Zero means no set object is open yet; each set number seen is taken to be nonzero.
    int current = 0;
    for (const DupRow& row : search.rows()) {
        // A change of set number closes the open set, if any, and opens the next one. This relies
        // on the rows of one set being consecutive: rows with sets 1, 1, 2 give two set objects
        // holding two files and one file.
        if (row.setNumber != current) {
            if (current != 0)
                json.EndArray().EndObject();
            current = row.setNumber;
            json.BeginObject().Field("set", current).Key("files").BeginArray();
        }
        AppendRow(row, json);
    }
    // When there are no rows, no set was opened, so only the empty "sets" array is closed.
    if (current != 0)
        json.EndArray().EndObject();
    json.EndArray()
        .Field("filesChecked", search.filesChecked())
        .Field("filesFound", search.filesFound())
        .Field("filesCompared", search.filesCompared())
        .Field("setsFound", search.setsFound())
        .Field("duplicateFiles", search.rows().size())
        .Field("hardLinksSkipped", search.linksSkipped())
        .Field("status", Summary(search))
        .EndObject();
    std::cout << json.text() << '\n';
}

void PrintText(const DupSearch& search, const DupCellFormat& format)
{
    std::string text;
    for (const DupRow& row : search.rows()) {
        // Each row gets a tab after every cell but the last and a newline after the last. With
        // three columns, cells a, b and c become "a\tb\tc\n".
        for (int column = 0; column < DupColumnCount; ++column) {
            AppendPlainText(text, format.Text(row, column));
            text += column + 1 < DupColumnCount ? '\t' : '\n';
        }
    }
    // The status line is always printed, even when there are no rows.
    text += Summary(search);
    text += '\n';
    std::cout << text;
}

} // namespace

int RunDupesCommand(const CommandArguments& arguments)
{
    const StartFolders start = StartFolderList(arguments.operands());
    // An invalid start folder is reported by name, and the command stops before any folder is
    // checked.
    if (!start.valid) {
        std::cerr << "glyvant dupes: Invalid start folder : " << PlainText(start.invalidFolder) << "\n";
        return 1;
    }
    // A folder that cannot be read would only add nothing, and "0 sets"
    // would then be a wrong answer.
    for (const std::string& folder : start.folders) {
        // The first folder with a problem ends the command, so no search runs over a partial set
        // of folders.
        if (const std::string problem = FolderProblem(folder); !problem.empty()) {
            std::cerr << "glyvant dupes: cannot read " << PlainText(folder) << ": " << problem << "\n";
            return 1;
        }
    }

    DupSearch search;
    const DupSearch::Outcome outcome = search.Run(start.folders, CriteriaOf(arguments));
    // Any outcome other than Finished is reported with the search's own message instead of
    // printing rows.
    if (outcome != DupSearch::Outcome::Finished) {
        std::cerr << "glyvant dupes: " << PlainText(search.message()) << "\n";
        return 1;
    }
    if (arguments.json())
        PrintJson(search);
    else
        PrintText(search, DupCellFormat());
    return 0;
}

} // namespace glyvant
