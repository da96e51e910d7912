#include "app/DupesCommand.h"

#include "app/JsonWriter.h"
#include "app/OperationCommandSupport.h"
#include "app/PlainText.h"
#include "tools/DupCellFormat.h"
#include "tools/DupFolders.h"
#include "tools/DupSearch.h"
#include "tools/DupTexts.h"

#include <iostream>

namespace glyvant {

namespace {

constexpr const char* kUsage =
    "usage: glyvant dupes DIR... [--contents] [--names] [--partial REGEX] [--dates] [--case] "
    "[--ignore-empty] [-r] [--json]";

struct DupesUsage {
    std::vector<std::string> folders;
    DupCriteria criteria;
    bool json = false;
    std::string error;
};

DupesUsage ParseArguments(const std::vector<std::string>& arguments)
{
    DupesUsage usage;
    DupCriteria& criteria = usage.criteria;
    criteria.contents = false;
    criteria.recursive = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool option = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        else if (!option)
            usage.folders.push_back(argument);
        else if (argument == "--contents")
            criteria.contents = true;
        else if (argument == "--names")
            criteria.names = true;
        else if (argument == "--partial" && i + 1 < arguments.size()) {
            criteria.partial = true;
            criteria.diffPattern = arguments[++i];
        } else if (argument == "--dates")
            criteria.sameDate = true;
        else if (argument == "--case")
            criteria.caseSensitive = true;
        else if (argument == "--ignore-empty")
            criteria.ignoreEmpty = true;
        else if (argument == "-r" || argument == "--recursive")
            criteria.recursive = true;
        else if (argument == "--json")
            usage.json = true;
        else if (argument == "--partial")
            usage.error = "--partial needs a regular expression";
        else
            usage.error = "unknown option " + argument;
    }
    if (!criteria.contents && !criteria.AnyNameCriterion())
        criteria.contents = true;
    if (usage.error.empty() && usage.folders.empty())
        usage.error = "no folder given";
    return usage;
}

void AppendRow(const DupRow& row, const DupCellFormat& format, JsonWriter& json)
{
    json.BeginObject();
    for (int column = 0; column < DupColumnCount; ++column)
        json.Field(DupColumnHeader(column), format.Text(row, column));
    json.Path("path", row.path);
    json.Field("Bytes", row.size);
    json.EndObject();
}

std::string Summary(const DupSearch& search)
{
    return QString::fromStdString(search.progress().Panel(DupProgress::PanelMessage)).trimmed().toStdString();
}

void PrintJson(const DupSearch& search, const DupCellFormat& format)
{
    JsonWriter json;
    json.BeginObject().Key("sets").BeginArray();
    int current = 0;
    for (const DupRow& row : search.Rows()) {
        if (row.setNumber != current) {
            if (current != 0)
                json.EndArray().EndObject();
            current = row.setNumber;
            json.BeginObject().Field("set", current).Key("files").BeginArray();
        }
        AppendRow(row, format, json);
    }
    if (current != 0)
        json.EndArray().EndObject();
    json.EndArray()
        .Field("filesChecked", search.FilesChecked())
        .Field("filesFound", search.FilesFound())
        .Field("filesCompared", search.FilesCompared())
        .Field("setsFound", search.SetCount())
        .Field("duplicateFiles", search.Rows().size())
        .Field("hardLinksSkipped", search.LinksSkipped())
        .Field("status", Summary(search))
        .EndObject();
    std::cout << json.text() << '\n';
}

void PrintText(const DupSearch& search, const DupCellFormat& format)
{
    std::string text;
    for (const DupRow& row : search.Rows()) {
        for (int column = 0; column < DupColumnCount; ++column) {
            AppendPlainText(text, format.Text(row, column));
            text += column + 1 < DupColumnCount ? '\t' : '\n';
        }
    }
    text += Summary(search);
    text += '\n';
    std::cout << text;
}

} // namespace

int RunDupesCommand(const std::vector<std::string>& arguments)
{
    const DupesUsage usage = ParseArguments(arguments);
    if (!usage.error.empty()) {
        std::cerr << "glyvant dupes: " << PlainText(usage.error) << " (" << kUsage << ")\n";
        return 2;
    }
    const StartFolders start = StartFolderList(usage.folders);
    if (!start.valid) {
        std::cerr << "glyvant dupes: Invalid start folder : " << PlainText(start.invalidFolder) << "\n";
        return 1;
    }
    // A folder that cannot be read would only add nothing, and "0 sets"
    // would then be a wrong answer.
    for (const std::string& folder : start.folders) {
        if (const std::string problem = FolderProblem(folder); !problem.empty()) {
            std::cerr << "glyvant dupes: cannot read " << PlainText(folder) << ": " << problem << "\n";
            return 1;
        }
    }

    DupSearch search;
    const DupSearch::Outcome outcome = search.Run(start.folders, usage.criteria);
    if (outcome != DupSearch::Outcome::Finished) {
        std::cerr << "glyvant dupes: " << PlainText(search.message()) << "\n";
        return 1;
    }
    const DupCellFormat format;
    if (usage.json)
        PrintJson(search, format);
    else
        PrintText(search, format);
    return 0;
}

} // namespace glyvant
