#include "app/DupesCommand.h"

#include "tools/DupCellFormat.h"
#include "tools/DupFolders.h"
#include "tools/DupSearch.h"
#include "tools/DupTexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

QJsonObject RowObject(const DupRow& row, const DupCellFormat& format)
{
    QJsonObject object;
    for (int column = 0; column < DupColumnCount; ++column)
        object.insert(DupColumnHeader(column), QString::fromStdString(format.Text(row, column)));
    object.insert("Path", QString::fromStdString(row.path));
    object.insert("Bytes", static_cast<qint64>(row.size));
    return object;
}

void PrintJson(const DupSearch& search, const DupCellFormat& format)
{
    QJsonArray sets;
    QJsonArray files;
    int current = 0;
    const auto closeSet = [&] {
        if (current != 0)
            sets.append(QJsonObject{{"set", current}, {"files", files}});
        files = QJsonArray();
    };
    for (const DupRow& row : search.Rows()) {
        if (row.setNumber != current) {
            closeSet();
            current = row.setNumber;
        }
        files.append(RowObject(row, format));
    }
    closeSet();
    const QJsonObject document{
        {"sets", sets},
        {"filesChecked", static_cast<qint64>(search.FilesChecked())},
        {"filesFound", static_cast<qint64>(search.FilesFound())},
        {"filesCompared", static_cast<qint64>(search.FilesCompared())},
        {"setsFound", search.SetCount()},
        {"duplicateFiles", static_cast<qint64>(search.Rows().size())},
        {"status", QString::fromStdString(search.progress().Panel(DupProgress::PanelMessage)).trimmed()},
    };
    std::cout << QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString();
}

void PrintText(const DupSearch& search, const DupCellFormat& format)
{
    std::string text;
    for (const DupRow& row : search.Rows()) {
        for (int column = 0; column < DupColumnCount; ++column) {
            std::string cell = format.Text(row, column);
            for (char& c : cell)
                if (c == '\t' || c == '\n' || c == '\r')
                    c = ' ';
            text += cell;
            text += column + 1 < DupColumnCount ? '\t' : '\n';
        }
    }
    text += QString::fromStdString(search.progress().Panel(DupProgress::PanelMessage)).trimmed().toStdString();
    text += '\n';
    std::cout << text;
}

} // namespace

int RunDupesCommand(const std::vector<std::string>& arguments)
{
    const DupesUsage usage = ParseArguments(arguments);
    if (!usage.error.empty()) {
        std::cerr << "glyvant dupes: " << usage.error << " (" << kUsage << ")\n";
        return 2;
    }
    const StartFolders start = StartFolderList(usage.folders);
    if (!start.valid) {
        std::cerr << "glyvant dupes: Invalid start folder : " << start.invalidFolder << "\n";
        return 1;
    }

    DupSearch search;
    const DupSearch::Outcome outcome = search.Run(start.folders, usage.criteria);
    if (outcome != DupSearch::Outcome::Finished) {
        std::cerr << "glyvant dupes: " << search.message() << "\n";
        return 1;
    }
    const DupCellFormat format;
    if (usage.json)
        PrintJson(search, format);
    else
        PrintText(search, format);
    std::cout.flush();
    return 0;
}

} // namespace glyvant
