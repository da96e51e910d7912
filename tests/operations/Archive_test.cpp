// Archiving through the status run: the zip file is checked with unzip and
// read back with libzip.
#include "operations/FontOperations.h"
#include "operations/LibZip.h"
#include "operations/StatusRun.h"
#include "operations/ZipArchiveWriter.h"
#include "OperationsTestSupport.h"
#include "state/LanguageTable.h"
#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace glyvant::test {
namespace {

using Outcome = StatusEntry::Outcome;

// The compression method and uncompressed bytes of one archive entry. The defaulted == lets a test
// compare both with one EXPECT_EQ.
struct ZipEntry {
    std::uint16_t method = 0;
    std::string bytes;
    bool operator==(const ZipEntry&) const = default;
};

// Entry name -> method and contents; empty when the archive cannot be read.
std::map<std::string, ZipEntry> ReadZip(const std::string& path)
{
    std::map<std::string, ZipEntry> entries;
    int error = 0;
    // ZIP_CHECKCONS makes libzip run stricter consistency checks on open, so a malformed archive
    // gives an empty map here instead of partial entries.
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr)
        return entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        // An entry whose stat fails is skipped, so the map can hold fewer names than the count
        // libzip reports.
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0)
            continue;
        ZipEntry entry;
        entry.method = stat.comp_method;
        // The buffer is sized from the stat before reading. If the entry cannot be opened it stays
        // that many zero bytes, so a comparison with the real file contents fails and does not
        // pass by accident.
        entry.bytes.resize(stat.size);
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (file != nullptr) {
            zip_fread(file, entry.bytes.data(), stat.size);
            zip_fclose(file);
        }
        // Entries are keyed by name, so an archive with two entries of one name shows only the
        // later one.
        entries[stat.name] = entry;
    }
    zip_close(archive);
    return entries;
}

bool UnzipTestPasses(const std::string& path)
{
    // unzip -t tests every entry and -qq silences it. All output is discarded and only the exit
    // status counts, which is 0 for an intact archive.
    return RunCommand("unzip -tqq " + ShellQuote(path) + " >/dev/null 2>&1") == 0;
}

class ArchiveTest : public testing::Test {
protected:
    // The sources live in fonts and the archive alone goes in out, so FilesIn(out) counts the
    // archive plus anything a run left behind there.
    void SetUp() override
    {
        m_fonts = m_root.file("fonts");
        fs::create_directories(m_fonts);
        m_archive = m_root.file("out/fonts.zip");
        fs::create_directories(m_root.file("out"));
    }

    std::string MakeFile(const std::string& name, std::size_t size)
    {
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i)
            bytes += static_cast<char>('a' + (i * 7 + i / 13) % 26);
        const std::string path = m_fonts + "/" + name;
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }

    StatusRun MakeRun(const std::vector<std::string>& paths, bool replace = false)
    {
        // The run archives into m_archive. SetReplaceArchive lets it overwrite an archive that
        // already exists without the question that FontOperations asks.
        StatusRun run(m_platform, m_texts, StatusMode::Archive, m_archive);
        run.SetReplaceArchive(replace);
        AddFiles(run, paths);
        return run;
    }

    std::size_t FilesIn(const std::string& folder) const
    {
        // Counts every entry directly in the folder, temporary files included, without descending
        // into subfolders.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    TempDir m_root;
    std::string m_fonts;
    std::string m_archive;
    FakePlatform m_platform;
    LanguageTable m_texts;
};

TEST(ZipArchiveWriter, ArchiveExtensionsAreStored)
{
    // Extensions of already-packed formats are stored and not deflated. The match ignores case
    // ("b.GZ"), looks only at the last path part ("dir.x/g.rar" is stored, "dir.zip/f.ttf" is
    // not), and needs the whole extension ("c.gzip" and "d.zipx" are deflated).
    for (const char* name : {"a.zip", "b.GZ", "c.tar", "d.pk_", "e.Z", "f.uu", "dir.x/g.rar"})
        EXPECT_TRUE(ZipArchiveWriter::IsStored(name)) << name;
    for (const char* name : {"a.ttf", "b.pfb", "c.gzip", "d.zipx", "e", "dir.zip/f.ttf", "g.tgz.ttf"})
        EXPECT_FALSE(ZipArchiveWriter::IsStored(name)) << name;
    // The leading slash is dropped, so each entry name is the absolute source path made relative.
    EXPECT_EQ(ZipArchiveWriter::EntryName("/home/u/f.ttf"), "home/u/f.ttf");
}

// libzip is loaded only to write an archive; when it cannot be, archiving
// fails with the loader's reason and leaves nothing, and nothing crashes.
TEST_F(ArchiveTest, ALibZipThatCannotBeLoadedFailsTheArchiveWithItsReason)
{
    const std::string font = MakeFile("sans.ttf", 1000);
    const struct {
        const char* library;
        const char* reason;
    } cases[] = {
        {"libglyvant-no-such-zip.so.4", "cannot load libglyvant-no-such-zip.so.4: libglyvant-no-such-zip.so.4:"},
        {"libz.so.1", "cannot use libz.so.1: "},  // a library without libzip's functions
    };
    // One library that does not exist and one that exists but lacks libzip's functions; both must
    // leave the LibZip unloaded.
    for (const auto& c : cases) {
        const LibZip zip(c.library);
        ASSERT_FALSE(zip.loaded()) << c.library;
        ZipArchiveWriter writer(m_archive, false, &zip);
        const Status opened = writer.Open();
        ASSERT_FALSE(opened) << c.library;
        // The message carries the archive path followed by the loader's own reason, as listed in
        // the cases above.
        EXPECT_NE(opened.message().find("Cannot create the archive \"" + m_archive + "\": " + c.reason),
                  std::string::npos)
            << opened.message();
        // After a failed Open, Add also fails, and nothing is created in out.
        EXPECT_FALSE(writer.Add(font, 0));
        EXPECT_EQ(FilesIn(m_root.file("out")), 0u);
    }
    // The private LibZip instances that failed do not affect the shared one, which still loads the
    // system libzip.
    EXPECT_TRUE(LibZip::Shared().loaded()) << LibZip::Shared().loaded().message();
}

TEST_F(ArchiveTest, EveryFileWithItsMetricsIsDeflatedOrStoredAsItsKindSays)
{
    OperationBench bench;
    TGvFont sans;
    sans.FontName = "Sans";
    // Deflated in three pieces, the last one short, that must read back as
    // one stream.
    sans.FontPath = MakeFile("sans.ttf", 2 * 512 * 1024 + 70001);
    TGvFont type1;
    type1.FontName = "Type One";
    type1.FontType = FontTypeType1;
    type1.FontPath = MakeFile("one.pfb", 30000);
    // The metrics file sits in a PFM folder beside the .pfb. The run picks it up with the Type 1
    // font, so three fonts give four entries.
    MakeFile("PFM/one.pfm", 500);
    TGvFont packed;
    packed.FontName = "Packed";
    packed.FontPath = MakeFile("packed.gz", 20000);
    bench.host.vectorList(ListTab::Collections).Show({&sans, &type1, &packed});
    bench.ui.archiveFile = m_archive;
    FontOperations(bench.Context(m_platform)).ArchiveFonts(ListTab::Collections);

    ASSERT_TRUE(bench.ui.lastRun);
    // Four Ok entries: the three fonts and the Type 1 metrics file.
    EXPECT_EQ(Outcomes(*bench.ui.lastRun), std::vector<Outcome>(4, Outcome::Ok));
    EXPECT_EQ(bench.ui.statusTitles, std::vector<std::string>{"Archive Fonts : " + m_archive});
    ASSERT_TRUE(UnzipTestPasses(m_archive));
    const auto entries = ReadZip(m_archive);
    const auto name = [](const std::string& path) { return ZipArchiveWriter::EntryName(path); };
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries.at(name(sans.FontPath)), (ZipEntry{ZIP_CM_DEFLATE, ReadFileBytes(sans.FontPath)}));
    EXPECT_EQ(entries.at(name(type1.FontPath)), (ZipEntry{ZIP_CM_DEFLATE, ReadFileBytes(type1.FontPath)}));
    EXPECT_EQ(entries.at(name(m_fonts + "/PFM/one.pfm")).method, ZIP_CM_DEFLATE);
    // The .gz file is stored (ZIP_CM_STORE) with its bytes as they are, because IsStored matches
    // its extension.
    EXPECT_EQ(entries.at(name(packed.FontPath)), (ZipEntry{ZIP_CM_STORE, ReadFileBytes(packed.FontPath)}));
    std::string info;
    ASSERT_EQ(RunCommand("zipinfo -v " + ShellQuote(m_archive), &info), 0);
    // zipinfo names the level of each deflated entry: level 9 is "maximum".
    int deflatedAtMaximum = 0;
    std::istringstream lines(info);
    for (std::string line; std::getline(lines, line);)
        if (line.find("sub-type (deflation)") != std::string::npos && line.find("maximum") != std::string::npos)
            ++deflatedAtMaximum;
    // Three entries are deflated at the maximum level: the TrueType file, the .pfb and the .pfm.
    // The stored .gz is not counted.
    EXPECT_EQ(deflatedAtMaximum, 3);
    EXPECT_EQ(FilesIn(m_root.file("out")), 1u) << "no temporary file is left";
}

TEST_F(ArchiveTest, AnExistingArchiveIsReplacedOnlyAfterYesAndOnlyWhenComplete)
{
    // Both answers are tried in turn, each starting from a plain file that stands in the archive's
    // place.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        ASSERT_TRUE(WriteFile(m_archive, "the old archive"));
        OperationBench bench;
        TGvFont font;
        font.FontName = "Font";
        font.FontPath = MakeFile("font.ttf", 1000);
        bench.host.vectorList(ListTab::Browse).Show({&font});
        bench.ui.archiveFile = m_archive;
        // The queued answer is given to the single overwrite question.
        bench.ui.answers = {answer};
        FontOperations(bench.Context(m_platform)).ArchiveFonts(ListTab::Browse);
        ASSERT_EQ(bench.ui.asked.size(), 1u);
        EXPECT_EQ(bench.ui.asked[0].text, "Archive exists... overwrite?");
        EXPECT_EQ(bench.ui.asked[0].buttons, MessageButtons::YesNo);
        if (answer == Answer::No) {
            // On No no run is made at all, and the old file keeps its bytes.
            EXPECT_FALSE(bench.ui.lastRun);
            EXPECT_EQ(ReadFileBytes(m_archive), "the old archive");
        } else {
            // On Yes the old file is replaced by a readable zip holding the one font.
            EXPECT_EQ(ReadZip(m_archive).size(), 1u);
        }
    }
    // A run that cannot write keeps the old archive as it was.
    ASSERT_TRUE(WriteFile(m_archive, "the old archive"));
    // replace=true skips the question. The only file cannot be read, so the run has nothing it can
    // write.
    StatusRun run = MakeRun({m_fonts + "/missing.ttf"}, true);
    run.Run();
    EXPECT_EQ(Outcomes(run), std::vector<Outcome>{Outcome::Failed});
    EXPECT_EQ(ReadFileBytes(m_archive), "the old archive");
    // Only the old archive is in out: no half-written or temporary file is left beside it.
    EXPECT_EQ(FilesIn(m_root.file("out")), 1u);
}

TEST_F(ArchiveTest, FilesThatCannotBeReadFailAndTheRestIsArchived)
{
    const std::string first = MakeFile("first.ttf", 5000);
    const std::string vanishing = MakeFile("vanishing.ttf", 5000);
    const std::string vanishingBytes = ReadFileBytes(vanishing);
    const std::string last = MakeFile("last.ttf", 5000);
    // A folder named like a font file, which cannot be read as one.
    fs::create_directories(m_fonts + "/folder.ttf");
    // The first file is listed twice. Its second listing fails while its first is archived, so the
    // archive holds each name once.
    const std::vector<std::string> paths = {first, m_fonts + "/missing.ttf", vanishing, m_fonts + "/folder.ttf",
                                            last, first};
    StatusRun run = MakeRun(paths);
    std::vector<std::size_t> order;
    ItemProgressFunctions<StatusRun::EntryDone> progress;
    // delivered is called once for each entry as it finishes; deleting at index 0 races the
    // read-ahead of entry 2.
    progress.delivered = [&](const StatusRun::EntryDone& done) {
        order.push_back(done.index);
        // The file goes while the archive is being written.
        if (done.index == 0)
            fs::remove(vanishing);
    };
    run.Run(progress);
    // Files are read a little ahead of the writing: the one that went is
    // either in the archive whole, as it was read, or reported as failed.
    const bool vanishedInTime = run.entries()[2].outcome == Outcome::Failed;
    EXPECT_EQ(Outcomes(run), (std::vector<Outcome>{Outcome::Ok, Outcome::Failed,
                                                   vanishedInTime ? Outcome::Failed : Outcome::Ok, Outcome::Failed,
                                                   Outcome::Ok, Outcome::Failed}));
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5})) << "reported in list order";
    // The error count is missing.ttf, the folder and the duplicate, plus the vanished file when
    // its read came too late.
    EXPECT_EQ(run.countText(), vanishedInTime ? "6/6 Fonts processed.  (4 errors)" : "6/6 Fonts processed.  (3 errors)");
    ASSERT_TRUE(UnzipTestPasses(m_archive));
    const auto entries = ReadZip(m_archive);
    // Two or three entries, matching which way the vanished file went.
    ASSERT_EQ(entries.size(), vanishedInTime ? 2u : 3u);
    EXPECT_EQ(entries.at(ZipArchiveWriter::EntryName(first)).bytes, ReadFileBytes(first));
    EXPECT_EQ(entries.at(ZipArchiveWriter::EntryName(last)).bytes, ReadFileBytes(last));
    if (!vanishedInTime) {
        EXPECT_EQ(entries.at(ZipArchiveWriter::EntryName(vanishing)).bytes, vanishingBytes);
    }
}

TEST_F(ArchiveTest, StopKeepsWhatWasArchivedSoFar)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i)
        paths.push_back(MakeFile("f" + std::to_string(i) + ".ttf", 20000));
    StatusRun run = MakeRun(paths);
    Cancel cancel;
    ItemProgressFunctions<StatusRun::EntryDone> progress;
    progress.delivered = [&](const StatusRun::EntryDone& done) {
        // Stopping after entry 1 is delivered leaves entries 0 and 1 Ok and the last three
        // Waiting.
        if (done.index == 1)
            cancel.Stop();
    };
    run.Run(progress, cancel);
    EXPECT_TRUE(run.stopped());
    EXPECT_EQ(Outcomes(run), (std::vector<Outcome>{Outcome::Ok, Outcome::Ok, Outcome::Waiting, Outcome::Waiting,
                                                   Outcome::Waiting}));
    ASSERT_TRUE(UnzipTestPasses(m_archive));
    const auto entries = ReadZip(m_archive);
    EXPECT_EQ(entries.size(), 2u);
    // The entry that was delivered just before the stop is in the finished archive.
    EXPECT_EQ(entries.count(ZipArchiveWriter::EntryName(paths[1])), 1u);
    EXPECT_EQ(FilesIn(m_root.file("out")), 1u) << "no temporary file is left";
}

TEST_F(ArchiveTest, AnAbandonedArchiveIsNotWrittenAndLeavesNothing)
{
    std::vector<std::string> paths;
    // Three files of 600000 bytes each; the abandon comes at the first delivery, well before all
    // are written.
    for (int i = 0; i < 3; ++i)
        paths.push_back(MakeFile("f" + std::to_string(i) + ".ttf", 600000));
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        if (replace) {
            ASSERT_TRUE(WriteFile(m_archive, "the old archive"));
        }
        StatusRun run = MakeRun(paths, replace);
        Cancel cancel;
        ItemProgressFunctions<StatusRun::EntryDone> progress;
        // Every delivery abandons, so the run gives up after its first entry.
        progress.delivered = [&](const StatusRun::EntryDone&) { cancel.Abandon(); };
        run.Run(progress, cancel);
        // An abandoned run reports an archive error, and no entry may be Ok because nothing was
        // written.
        EXPECT_FALSE(run.archiveError().empty());
        for (const Outcome outcome : Outcomes(run))
            EXPECT_NE(outcome, Outcome::Ok) << "nothing is in an archive that was not written";
        // Without replace out is left empty. With replace only the untouched old archive remains.
        EXPECT_EQ(FilesIn(m_root.file("out")), replace ? 1u : 0u);
        if (replace) {
            EXPECT_EQ(ReadFileBytes(m_archive), "the old archive");
        }
    }
}

TEST_F(ArchiveTest, AnArchiveThatCannotBeWrittenFailsEveryEntryAndLeavesNothing)
{
    const std::string font = MakeFile("font.ttf", 1000);
    // blocked is a plain file, so blocked/fonts.zip cannot be created beneath it.
    ASSERT_TRUE(WriteFile(m_root.file("blocked"), "a file"));
    m_archive = m_root.file("blocked/fonts.zip");
    StatusRun run = MakeRun({font, font});
    run.Run();
    // Every entry fails, the listed-twice font included, and the archive error says why.
    EXPECT_EQ(Outcomes(run), std::vector<Outcome>(2, Outcome::Failed));
    EXPECT_FALSE(run.archiveError().empty());
    // The source font and the blocking file both keep their bytes.
    EXPECT_EQ(ReadFileBytes(font).size(), 1000u);
    EXPECT_EQ(ReadFileBytes(m_root.file("blocked")), "a file");
}

} // namespace
} // namespace glyvant::test
