// SPDX-License-Identifier: MIT
#include "print/PageSetup.h"
#include "print/PdfFile.h"
#include "print/PdfFileName.h"
#include "print/PrintSettings.h"
#include "print/PrinterError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the pure parts of printing, without a window or a scheduler. Page setups are tested for
// the faults they report and for how millimetre margins become points and pixels. Print settings
// are then turned into the ordered name and value pairs a job is sent with, starting from
// unconfirmed settings, confirmed ones and a queue's defaults. The last tests cover PDF output,
// first the numbered file names and then the writing, with real files in a temporary folder.
struct PageCase {
    std::string name;
    QPageSize paper;
    QMarginsF margins;
    int dpi;
    bool printable;
    friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
};

class PageFaults : public testing::TestWithParam<PageCase> {};

// Runs once for each named case, with "laser" as the printer's name.
TEST_P(PageFaults, RefuseAbsurdResolutionsAndPaperTooSmallForTheSheet) {
    const PageCase& c = GetParam();
    // An empty text means the page can be printed, so one comparison with the flag covers accepted
    // and refused cases alike.
    const QString fault = PageSetup{c.paper, c.margins, c.dpi, {}}.Fault("laser");
    EXPECT_EQ(fault.isEmpty(), c.printable) << fault.toStdString();
}

// Each size limit is met from both sides. A postcard is 100 x 148 mm: margins of 3 mm leave about
// 94 x 142 mm, which is enough, while margins of 10 mm leave about 80 x 128 mm, too narrow for the
// required 85 mm although the height would do. For resolutions, 9600 dpi still passes, and 72000
// and 10 do not.
INSTANTIATE_TEST_SUITE_P(
    Printing, PageFaults,
    testing::Values(
        PageCase{"A4At600", QPageSize(QPageSize::A4), {4, 4, 4, 4}, 600, true},
        PageCase{"A5At300", QPageSize(QPageSize::A5), {}, 300, true},
        PageCase{"PostcardAt300", QPageSize(QPageSize::Postcard), {3, 3, 3, 3}, 300, true},
        PageCase{"A4At9600", QPageSize(QPageSize::A4), {}, 9600, true},
        PageCase{"A4At72000", QPageSize(QPageSize::A4), {}, 72000, false},
        PageCase{"A4At10", QPageSize(QPageSize::A4), {}, 10, false},
        PageCase{"OneInchSquare", QPageSize(QSizeF(1, 1), QPageSize::Inch), {}, 300, false},
        PageCase{"PostcardEatenByMargins", QPageSize(QPageSize::Postcard), {10, 10, 10, 10}, 300, false}),
    [](const auto& info) { return info.param.name; });

// The parameterised suite runs as Printing/PageFaults, so this plain test can share the name
// without mixing two fixture classes in one suite.
TEST(PageFaults, SayWhatIsWrong) {
    EXPECT_EQ(PageSetup({QPageSize(QPageSize::A4), {}, 72000, {}}).Fault("laser"),
              "プリンタ「laser」の解像度 72000 dpi では印刷できません。プリンタの設定を確かめてください");
    // The paper's fault states the smallest printable area instead of the printer's name.
    EXPECT_EQ(
        PageSetup({QPageSize(QSizeF(1, 1), QPageSize::Inch), {}, 300, {}}).Fault("laser"),
        "用紙が小さすぎてプリントが収まりません。印刷できる範囲が 85 × 117 mm 以上の用紙を選んでください");
}

// A margin in millimetres beside the whole points the layout must make of it, both in the order
// left, top, right, bottom.
struct MarginCase {
    std::string name;
    QMarginsF mm;
    QMargins points;
    friend void PrintTo(const MarginCase& c, std::ostream* os) { *os << c.name; }
};

class Margins : public testing::TestWithParam<MarginCase> {};

// Qt lays pages out in whole points: a margin rounds outwards, never into the printer's border.
TEST_P(Margins, RoundOutwardsToWholePointsAndBoundThePrintableArea) {
    const MarginCase& c = GetParam();
    const PageSetup a4{QPageSize(QPageSize::A4), c.mm, 600, {}};
    EXPECT_EQ(a4.Layout().marginsPoints(), c.points);
    // One point is 600 / 72 = 8.33 pixels. With 12 pt on every side, A4's 595 x 842 pt leaves 571
    // x 818 pt, or about 4758 x 6817 pixels; the tolerance of 1 allows for rounding to whole
    // pixels.
    const double pixelsPerPoint = 600 / 72.0;
    EXPECT_NEAR(a4.PrintableArea().width(), (595 - c.points.left() - c.points.right()) * pixelsPerPoint, 1);
    EXPECT_NEAR(a4.PrintableArea().height(), (842 - c.points.top() - c.points.bottom()) * pixelsPerPoint, 1);
}

// For WholeMillimetres, 10 mm is 28.35 pt and becomes 29, 20 mm is 56.69 pt and becomes 57, 5 mm
// is 14.17 pt and becomes 15, and 0 stays 0. Its four different sides would also show a swapped
// pair.
INSTANTIATE_TEST_SUITE_P(
    Printing, Margins,
    testing::Values(
        // A driver's 12 pt, as CUPS gives it in hundredths of a millimetre: 11.99 pt.
        MarginCase{"DriversTwelvePoints", {4.23, 4.23, 4.23, 4.23}, {12, 12, 12, 12}},
        MarginCase{"UnreportedSixthOfAnInch", PageSetup::MarginsOrUnreported({}), {12, 12, 12, 12}},
        MarginCase{"WholeMillimetres", {10, 20, 5, 0}, {29, 57, 15, 0}}),
    [](const auto& info) { return info.param.name; });

using Options = JobOptions;

// Copies, sides and colour are left out until the settings are confirmed, and an empty paper name
// adds no media entry.
TEST(JobOptions, WithoutAConfirmedChoiceOnlyAskForPortraitAndTheGivenPaper) {
    EXPECT_EQ(JobOptionsOf(PrintSettings{}, ""), (Options{{"orientation-requested", "3"}}));
    EXPECT_EQ(JobOptionsOf(PrintSettings{}, "iso_a4_210x297mm"),
              (Options{{"orientation-requested", "3"}, {"media", "iso_a4_210x297mm"}}));
}

TEST(JobOptions, CarryEverythingConfirmed) {
    PrintSettings settings;
    settings.confirmed = true;
    settings.copies = 3;
    settings.collate = false;
    settings.duplex = QPrinter::DuplexLongSide;
    settings.colorMode = QPrinter::GrayScale;
    // A flat list in which names and values alternate; these four strings become the last two
    // pairs of the job's options, in the same order.
    settings.queueOptions = {"Resolution", "300dpi", "InputSlot", "Tray2"};
    EXPECT_EQ(JobOptionsOf(settings, "jis_b4_257x364mm"),
              (Options{{"orientation-requested", "3"},
                       {"copies", "3"},
                       {"multiple-document-handling", "separate-documents-uncollated-copies"},
                       {"sides", "two-sided-long-edge"},
                       {"print-color-mode", "monochrome"},
                       {"media", "jis_b4_257x364mm"},
                       {"Resolution", "300dpi"},
                       {"InputSlot", "Tray2"}}));
    settings.duplex = QPrinter::DuplexShortSide;
    settings.collate = true;
    settings.colorMode = QPrinter::Color;
    // The indexes below rely on the fixed order: orientation, copies, document handling, sides,
    // colour. Without media, the queue's own options move up from index 6 to 5.
    const Options options = JobOptionsOf(settings, "");
    EXPECT_EQ(options[2].second, "separate-documents-collated-copies");
    EXPECT_EQ(options[3].second, "two-sided-short-edge");
    EXPECT_EQ(options[4].second, "color");
    EXPECT_EQ(options[5].first, "Resolution") << "no media without a name";
}

// The dialog opens on the queue's defaults, and confirmed unchanged, jobs get them as they did before.
TEST(JobOptions, QueueDefaultsForCopiesAndSidesSurviveAConfirmation) {
    struct Case {
        JobOptions defaults;
        int copies;
        QByteArray sides;
    };
    // Missing defaults give one copy and one side, and a copies value of "0" also ends as 1. The
    // media default in the third case must not disturb the other two values.
    const Case cases[] = {
        {{}, 1, "one-sided"},
        {{{"copies", "2"}, {"sides", "two-sided-long-edge"}}, 2, "two-sided-long-edge"},
        {{{"sides", "two-sided-short-edge"}, {"media", "B5"}}, 1, "two-sided-short-edge"},
        {{{"copies", "0"}, {"sides", "one-sided"}}, 1, "one-sided"},
    };
    for (const Case& c : cases) {
        PrintSettings settings = WithJobDefaults(PrintSettings{}, c.defaults);
        EXPECT_EQ(settings.copies, c.copies);
        // Unconfirmed settings would yield no sides entry, and index 3 would not exist.
        settings.confirmed = true;
        const Options options = JobOptionsOf(settings, "");
        EXPECT_EQ(options[3], (std::pair<QByteArray, QByteArray>{"sides", c.sides}));
    }
}

TEST(JobOptions, ChosenResolutionIsReadFromTheDriversOption) {
    // The value's leading number counts, so "600x1200dpi" gives 600, also when another option
    // comes first. A missing option and a value without a number both give no resolution.
    const std::pair<QStringList, std::optional<int>> cases[] = {
        {{}, std::nullopt},
        {{"Resolution", "300dpi"}, 300},
        {{"ColorModel", "Gray", "Resolution", "600x1200dpi"}, 600},
        {{"Resolution", "draft"}, std::nullopt},
    };
    for (const auto& [options, dpi] : cases) {
        PrintSettings settings;
        settings.queueOptions = options;
        EXPECT_EQ(ChosenResolution(settings), dpi) << options.join(' ').toStdString();
    }
}

// The first attempt adds no suffix; the third adds "-3". The number goes before the last dot only,
// so "class.set.pdf" keeps its first dot, and a name without an extension gets it at the end. A
// negative number keeps its sign after the separator, hence the two dashes.
TEST(NumberedPdfFileName, CarriesThePrintNumberThenTheAttempt) {
    EXPECT_EQ(NumberedPdfFileName("/tmp/sheet.pdf", 12, 1), "/tmp/sheet-12.pdf");
    EXPECT_EQ(NumberedPdfFileName("/tmp/sheet.pdf", 12, 3), "/tmp/sheet-12-3.pdf");
    EXPECT_EQ(NumberedPdfFileName("/tmp/class.set.pdf", -5, 1), "/tmp/class.set--5.pdf");
    EXPECT_EQ(NumberedPdfFileName("/tmp/sheet", 7, 1), "/tmp/sheet-7");
}

// The marker for a file that cannot be opened keeps it distinct from an empty one.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

TEST(WritePdfFile, KeepsATakenNameAndReplacesOnlyWhenAsked) {
    QTemporaryDir dir;
    const QString name = dir.filePath("sheet.pdf");
    EXPECT_TRUE(WritePdfFile(name, "first", Existing::Keep));
    // A taken name is reported by the return value, not by an exception, and the file keeps its
    // first contents.
    EXPECT_FALSE(WritePdfFile(name, "second", Existing::Keep));
    EXPECT_EQ(Contents(name), "first");
    EXPECT_TRUE(WritePdfFile(name, "third", Existing::Replace));
    EXPECT_EQ(Contents(name), "third");
    // Hidden entries are listed too, so a leftover whose name starts with a dot would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"sheet.pdf"})
        << "no temporary file is left";
}

// A missing folder throws in both modes, unlike a taken name, and must not be created on the way.
TEST(WritePdfFile, AFolderThatCannotTakeItLeavesNothing) {
    QTemporaryDir dir;
    EXPECT_THROW(WritePdfFile(dir.filePath("missing/sheet.pdf"), "pdf", Existing::Replace), PrinterError);
    EXPECT_THROW(WritePdfFile(dir.filePath("missing/sheet.pdf"), "pdf", Existing::Keep), PrinterError);
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

} // namespace
