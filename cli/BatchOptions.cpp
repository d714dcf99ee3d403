// SPDX-License-Identifier: MIT
#include "cli/BatchOptions.h"

#include "classset/NamesFile.h"
#include "cli/BatchError.h"
#include "platform/Files.h"

#include <QCommandLineParser>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Turns the command line into a BatchOptions, or throws a BatchError with ExitUsage that names the
// option at fault. One table, Options(), feeds the parser, the check for repeated options, the
// search for raw values and the help text, so an option is added there and then read in
// ParseBatchOptions. QCommandLineParser settles which options are present and gives most values as
// text; file names and the instruction are fetched again from argv as bytes. Values then pass
// through Choice, Number, Range or Sentence, which return an accepted value or do not return. The
// checks in ParseBatchOptions run in a fixed order, because later ones read fields that earlier
// ones set.
const QStringList PageNames{"problems", "answers", "both"};
// The position of a word is its meaning: Choice returns the index, and ParseBatchOptions casts it
// to ClassSetRequest::Order, as it casts the index in PageNames to ClassSetRequest::Pages.
// Reordering the words without the enumerators would silently change what they select.
const QStringList OrderNames{"problems-first", "alternate"};
const QStringList SidesNames{"one", "long-edge", "short-edge"};
// Runs parallel to SidesNames, whose index picks the mode: "long-edge" is index 1, so
// DuplexLongSide. Both lists must change together.
const QPrinter::DuplexMode SidesModes[] = {QPrinter::DuplexNone, QPrinter::DuplexLongSide,
                                           QPrinter::DuplexShortSide};
// The index is stored as YakuCheck itself, 0 for mixed and 1 for none, and the help looks up its
// default word by the same index.
const QStringList GivenReducedNames{"mixed", "none"};
// Runs parallel to PaperIds, so a new paper needs an entry at the same place in both.
const QStringList PaperNames{"A4", "B4", "B5", "A3", "Letter"};
// Japanese schools' B sizes are the JIS ones.
const QPageSize::PageSizeId PaperIds[] = {QPageSize::A4, QPageSize::JisB4, QPageSize::JisB5, QPageSize::A3,
                                          QPageSize::Letter};
// The smaller count must come first: ParseBatchOptions passes the two as the minimum and maximum
// to Number before it checks that the value is one of them.
const int32_t Counts[] = {ProblemCountOfItem(0), ProblemCountOfItem(1)};

// The largest uint32_t, 2^32 - 1, so an accepted seed loses nothing when it is cast. It is held in
// 64 bits because it does not fit a signed 32-bit integer.
constexpr int64_t LargestSeed = 4294967295;

// Writes the same form that Range reads, so a default shown in the help can be typed back: 1, 9,
// 2, 9 gives "1-9,2-9".
QString RangeText(int32_t wholeMin, int32_t wholeMax, int32_t denomMin, int32_t denomMax) {
    return QStringLiteral("%1-%2,%3-%4").arg(wholeMin).arg(wholeMax).arg(denomMin).arg(denomMax);
}

// An empty valueName marks a flag that takes no value. The parser, RefuseUnparsed and RawValue all
// go by this, so a wrong valueName shifts which arguments count as values.
struct Option {
    QStringList names; // "x" is -x, longer names are --name
    QString valueName;
    QString description;
};

QString Spelled(const QString& name) { return (name.size() == 1 ? "-" : "--") + name; }

// Every option, in the order help lists them; their defaults are a new window's.
std::vector<Option> Options() {
    // The defaults printed in the help are read from a default-constructed WorksheetSettings, so
    // they follow that type when it changes.
    const WorksheetSettings d;
    const QString w = QStringLiteral("W1-W2,D1-D2");
    return {
        {{"pdf"}, "FILE", "プリントを一つの PDF ファイル FILE に書き出します。画面は要りません。"},
        {{"print"}, "", "プリントを CUPS のキューに、一つの印刷ジョブとして送ります。"},
        {{"printer"}, "QUEUE", "--print の送り先のキュー（既定: デフォルトのキュー）。"},
        {{"answers-pdf"},
         "FILE",
         "答えのページだけを別の PDF ファイル FILE に、問題のページと同じ用紙で書き出します。--pdf "
         "または --print には問題のページだけが入ります（--print では、問題は印刷し、答えはこのファイルに"
         "残ります）。"},
        {{"sheets"},
         "N",
         QStringLiteral("プリントの枚数、1から%1まで（既定: 1）。どの二枚も同じ問題の組にはならず、"
                        "範囲が許すかぎり共通の問題が少なくなるように作ります。")
             .arg(MaxSheets)},
        {{"names"},
         "FILE",
         QStringLiteral(
             "名前のファイル FILE（UTF-8、一行に一人）の一人ごとに一枚、ファイルの順にプリントを作り、"
             "問題と答えのページの（　）に名前を入れます。空行と名前の前後の空白は数えません。名前は"
             "%1人まで、一人%2文字まで。--sheets とは一緒に指定できません。")
             .arg(MaxSheets)
             .arg(MaxNameCharacters)},
        {{"number"},
         "N",
         QStringLiteral("最初のプリント番号（既定: %1）。二枚目からは一つずつ増えます。").arg(d.PrintNo)},
        {{"pages"},
         PageNames.join('|'),
         "各プリントの問題のページ（problems）、答えのページ（answers）、または両方（both、既定）。"},
        {{"order"},
         OrderNames.join('|'),
         "--pages both のページの順: すべての問題のページの後に、同じ順ですべての答えのページ"
         "（problems-first、既定）、または問題のページごとにその答えのページ（alternate）。"},
        {{"sides"},
         SidesNames.join('|'),
         "片面（one、既定）または両面（long-edge 長辺とじ、short-edge 短辺とじ）。--print ではジョブが"
         "この面を求めます。両面では、答えのページが問題のページと同じ紙に載らないように白紙の"
         "ページを入れます（--pdf でも同じ）。"},
        {{"dividend"},
         w,
         QStringLiteral("わられる数の整数部分の範囲と分母の範囲（既定: %1）。整数部分は%2、分母は%3で、"
                        "分母の 0 は分数部分なしです。")
             .arg(RangeText(d.bounds.IntfMin, d.bounds.IntfMax, d.bounds.BunbofMin, d.bounds.BunbofMax),
                  WholeHint, DenominatorHint)},
        {{"divisor"},
         w,
         QStringLiteral("わる数の整数部分の範囲と分母の範囲（既定: %1）。")
             .arg(RangeText(d.bounds.IntbMin, d.bounds.IntbMax, d.bounds.BunbobMin, d.bounds.BunbobMax))},
        {{"cancel"},
         "0|1|2",
         QStringLiteral("計算途中の約分の指定: 0 なし、1 １カ所あり、2 ２カ所あり（既定: %1）。")
             .arg(d.ReductionMode)},
        {{"improper"}, "", "帯分数を仮分数へ変換します。"},
        {{"given-reduced"},
         GivenReducedNames.join('|'),
         QStringLiteral("分母と分子の約分: mixed 混合、none なし（既定: %1）。")
             .arg(GivenReducedNames[d.YakuCheck])},
        {{"count"},
         QStringLiteral("%1|%2").arg(Counts[0]).arg(Counts[1]),
         QStringLiteral("問題数: 16（8段2列）または 20（10段2列）（既定: %1）。").arg(d.ProblemCount)},
        {{"instruction"},
         "TEXT",
         QStringLiteral("問題文、改行のない一行（既定: %1）。行に収まらないときは警告します。")
             .arg(QString::fromStdString(d.QstSentence))},
        {{"paper"},
         PaperNames.join('|'),
         "用紙。B4 と B5 は JIS の大きさです（既定: PDF ファイルでは A4、--print ではキューの用紙）。"
         "キューにない用紙は印刷しません。"},
        {{"seed"},
         "N",
         QStringLiteral("乱数の種、0から%1まで。同じ種と同じオプションからは、どの機械でも同じプリントが"
                        "できます（既定: 時刻から。終わりに使った種を表示します）。")
             .arg(LargestSeed)},
        {{"h", "help"}, "", "この説明を表示します。"},
        {{"version"}, "", "バージョンを表示します。"},
    };
}

// Printed by BatchHelp in this order. A new ExitStatus needs a line here too, as nothing ties the
// table to the enum.
const std::pair<ExitStatus, const char*> ExitStatuses[] = {
    {ExitSuccess,
     "プリントを書き出した、または送った（標準エラー出力に一行で報告します。停止しているキューでは、"
     "再開を待ちます）"},
    {ExitUsage, "未知のオプション、二度目のオプション、誤った値、ウィンドウのヒントが受け付けない範囲、"
                "読めない、または受け付けない名前のファイル"},
    {ExitUnfillable,
     "今の条件では問題数が確保できない、または互いに異なるプリントが指定の枚数まで見つからない"},
    {ExitUnwritable, "PDF ファイルに書き込めない（フォルダがない、権限がない、空きがない、ファイルでない）"},
    {ExitNotPrinted, "キューがない、応答しない、用紙がない、またはジョブを受け付けない"},
    {ExitNoFonts, "ページの日本語を描けるフォントがない"},
};

// Being noreturn, it lets Choice and Number end in a refusal without a return value after it.
[[noreturn]] void Refuse(const QString& message) { throw BatchError(ExitUsage, message); }

// Takes the option's bare name and adds the dashes: "count" gives a message that starts with
// "--count: ".
[[noreturn]] void Refuse(const QString& option, const QString& message) {
    Refuse(Spelled(option) + ": " + message);
}

// Why the parser stopped, named by the option.
[[noreturn]] void RefuseUnparsed(const QCommandLineParser& parser, const QStringList& arguments) {
    // Unknown options are reported first, and just the first of them. The parser gives their names
    // without dashes, so Spelled puts them back.
    if (!parser.unknownOptionNames().isEmpty())
        Refuse(
            QStringLiteral("'%1' は未知のオプションです").arg(Spelled(parser.unknownOptionNames().first())));
    const std::vector<Option> options = Options();
    const auto find = [&](const QString& name) {
        return std::find_if(options.begin(), options.end(),
                            [&](const Option& option) { return option.names.contains(name); });
    };
    // Searches the arguments again for the option that stopped the parser. It starts after the
    // program's name and stops at "--", behind which nothing is an option.
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
        if (!arguments[i].startsWith("--"))
            continue;
        // The part between the dashes and the first equals sign: "--pdf=a=b" gives "pdf".
        const QString name = arguments[i].mid(2).section('=', 0, 0);
        const auto option = find(name);
        if (option == options.end())
            continue;
        // A flag written with a value, such as "--print=x".
        if (option->valueName.isEmpty() && arguments[i].contains('='))
            Refuse(name, QStringLiteral("値はとりません"));
        // A value can be missing only from the last argument; anywhere else the parser takes the
        // next argument as the value, even one that begins with dashes.
        if (!option->valueName.isEmpty() && !arguments[i].contains('=') && i + 1 == arguments.size())
            Refuse(name, QStringLiteral("%1 がありません").arg(option->valueName));
    }
    // What the loop did not recognise is told in the parser's own words.
    Refuse(parser.errorText());
}

// Each option once: a second one is more likely a slip than a wish that the last one win.
void RefuseRepeated(const QCommandLineParser& parser) {
    // The parser lists a name once for each time it was given, which is what makes counting
    // possible.
    const QStringList given = parser.optionNames();
    for (const Option& option : Options()) {
        // Counted over all names of an option, so "-h --help" is two uses of the same one.
        const auto times = std::count_if(given.begin(), given.end(),
                                         [&](const QString& name) { return option.names.contains(name); });
        if (times > 1)
            Refuse(option.names.last(),
                   QStringLiteral("一度だけ指定してください（%1 回あります）").arg(times));
    }
}

// Returns the position of text in names, ignoring case: "b5" among the papers gives 2. Callers use
// the result as an index or an enum value without a further check, which holds because a word not
// in the list never returns.
int Choice(const QString& option, const QString& text, const QStringList& names) {
    const auto match = std::find_if(names.begin(), names.end(), [&](const QString& name) {
        return !name.compare(text, Qt::CaseInsensitive);
    });
    if (match == names.end())
        Refuse(option, QStringLiteral("'%1' は %2 のどれでもありません").arg(text, names.join("、")));
    return int(match - names.begin());
}

// Full-width digits, signs and punctuation, as a Japanese input method types them.
bool HasFullWidth(const QString& text) {
    // U+FF01 to U+FF5E are the full-width forms of the printable ASCII characters. The minus sign
    // U+2212 and the ideographic space U+3000 lie outside that block and are tested separately.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E) || c.unicode() == 0x2212 ||
               c.unicode() == 0x3000;
    });
}

[[noreturn]] void RefuseFullWidth(const QString& option, const QString& text) {
    Refuse(option, QStringLiteral("'%1' には全角の文字があります。半角の数字で入力してください").arg(text));
}

// Every number of the command line: decimal digits, a minus sign before them where min is negative, within
// min..max. No plus sign, no blanks, no other base.
int64_t Number(const QString& option, const QString& text, int64_t min, int64_t max) {
    // The minus is taken off only where negative values are allowed. Otherwise it stays among the
    // digits and fails the digit test, so "-5" is refused where min is 0.
    const bool negative = min < 0 && text.startsWith('-');
    const QStringView digits = QStringView(text).mid(negative ? 1 : 0);
    // Leading zeros are no digits of the value.
    const qsizetype zeros =
        std::find_if(digits.begin(), digits.end(), [](QChar c) { return c != '0'; }) - digits.begin();
    // At most ten digits after the leading zeros, so the conversion below cannot overflow 64 bits,
    // while 4294967295 and -2147483648 still pass. "000" has no digits left after its zeros and is
    // a valid 0; an empty text, or a lone minus, is refused.
    const bool decimal =
        !digits.isEmpty() && digits.size() - zeros <= 10 &&
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    // The 0 for a text that is no number is a placeholder; the next test looks at decimal first,
    // so it is never returned.
    const int64_t value = decimal ? (negative ? -digits.toLongLong() : digits.toLongLong()) : 0;
    if (decimal && value >= min && value <= max)
        return value;
    // Reached only by a refused value; the full-width case gets its own message because such
    // digits look right to whoever typed them.
    if (HasFullWidth(text))
        RefuseFullWidth(option, text);
    Refuse(option,
           QStringLiteral("'%1' は%2から%3までの10進の整数ではありません").arg(text).arg(min).arg(max));
}

// "W1-W2,D1-D2": the whole part's bounds, then the denominator's, each pair in either order, as the
// window's fields take them, and within what their hints ask.
void Range(const QString& option, const QString& text, int32_t& WholeMin, int32_t& WholeMax,
           int32_t& DenomMin, int32_t& DenomMax) {
    // Checked before splitting: a full-width comma or hyphen would not split, and the user would
    // be told of a wrong form instead of the real cause.
    if (HasFullWidth(text))
        RefuseFullWidth(option, text);
    // "1-9,2-9" gives two halves and the four bounds 1, 9, 2, 9. A half that does not split into
    // exactly two parts adds nothing, so "1-9,2" ends with two bounds and "-1-9,2-9" likewise, and
    // both are refused below.
    const QStringList halves = text.split(',');
    QStringList bounds;
    for (const QString& half : halves)
        if (const QStringList pair = half.split('-'); pair.size() == 2)
            bounds += pair;
    // Both counts are needed: "1-9,2-9,5" has four bounds but three halves.
    if (halves.size() != 2 || bounds.size() != 4)
        Refuse(option, QStringLiteral("'%1' は W1-W2,D1-D2 の形の範囲ではありません").arg(text));
    // In the order the text gives them; the loop relies on the denominators being the last two.
    int32_t* const targets[] = {&WholeMin, &WholeMax, &DenomMin, &DenomMax};
    for (int i = 0; i < 4; ++i) {
        // An empty part, as in "1-,2-9", gets this far and is refused by Number.
        const int32_t bound = int32_t(Number(option, bounds[i], 0, 99));
        // Applies from index 2 on, so a whole part may be any number from 0 to 99 while a
        // denominator must also be one the hint allows.
        if (i >= 2 && !IsHintedDenominator(bound))
            Refuse(option,
                   QStringLiteral("分母には%1を指定してください（'%2'）").arg(DenominatorHint, bounds[i]));
        *targets[i] = bound;
    }
}

// One line of text that can be drawn: no line break, no other control character, nothing that is no UTF-8.
std::string Sentence(const QByteArray& given) {
    // Checks the raw bytes rather than the parser's text, which has already been through the
    // locale's decoding. The error flag is meaningful only after the decoded text has been taken.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(given);
    if (utf8.hasError())
        Refuse("instruction", QStringLiteral("UTF-8 でない文字があります"));
    // The line and paragraph separators U+2028 and U+2029 are not control characters by category,
    // so they are named separately.
    const bool controls = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
               c.category() == QChar::Separator_Paragraph;
    });
    if (controls)
        Refuse("instruction", QStringLiteral("改行や制御文字は入れられません。一行の文にしてください"));
    // The bytes go on as given, not encoded again from the decoded text.
    return given.toStdString();
}

// The value of option name in argv, byte for byte: a file's name need not be text. The option is there
// once, spelled "--name value" or "--name=value"; argv is read as the parser reads it, so the argument after
// an option that takes a value is that value, whatever it looks like.
QByteArray RawValue(int argc, const char* const* argv, const char* name) {
    const std::vector<Option> options = Options();
    // True only for the form with a separate value: "--pdf=x" is looked up as "pdf=x", matches no
    // name, and so the argument after it is not skipped.
    const auto takesValue = [&](const QByteArray& argument) {
        return argument.startsWith("--") && std::any_of(options.begin(), options.end(), [&](const Option& o) {
                   return !o.valueName.isEmpty() && o.names.contains(QString::fromUtf8(argument.mid(2)));
               });
    };
    const QByteArray spelled = QByteArray("--") + name;
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const QByteArray argument(argv[i]);
        // "--pdf=" returns an empty value here, the same result as for an option that is absent;
        // the caller tells them apart with isSet.
        if (argument.startsWith(spelled + '='))
            return argument.mid(spelled.size() + 1);
        if (takesValue(argument) && i + 1 < argc) {
            if (argument == spelled)
                return argv[i + 1];
            // Steps over another option's value, so that it is not mistaken for the option sought:
            // in "--instruction --pdf --print" the text "--pdf" is the instruction.
            ++i;
        }
    }
    return {};
}

} // namespace

// Parses, refuses repeats, answers help and version, and then checks combinations before and
// between reading the values. Options not given leave their fields at the defaults of
// BatchOptions. A refusal throws, so the caller never sees a half-filled result.
BatchOptions ParseBatchOptions(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    for (const Option& option : Options())
        parser.addOption(QCommandLineOption(option.names, option.description, option.valueName));
    // parse() reports failure to the caller, where process() would print its own message and exit,
    // bypassing the one-line message and the exit status.
    if (!parser.parse(arguments))
        RefuseUnparsed(parser, arguments);
    RefuseRepeated(parser);

    BatchOptions options;
    // Help comes before version, and both before the checks that follow, so neither needs --pdf or
    // --print. Unknown and repeated options have already been refused.
    if (parser.isSet("help")) {
        options.request = BatchOptions::Request::Help;
        return options;
    }
    if (parser.isSet("version")) {
        options.request = BatchOptions::Request::Version;
        return options;
    }
    // Also catches whatever follows a "--".
    if (!parser.positionalArguments().isEmpty())
        Refuse(QStringLiteral("'%1' は余分な引数です").arg(parser.positionalArguments().first()));

    options.print = parser.isSet("print");
    // Equal means both or neither was given; options.print then tells which, and picks the
    // message.
    if (options.print == parser.isSet("pdf"))
        Refuse(options.print ? QStringLiteral("--pdf と --print は一緒に指定できません")
                             : QStringLiteral("--pdf FILE か --print を指定してください（使い方は --help）"));
    if (parser.isSet("printer") && !options.print)
        Refuse("printer", QStringLiteral("--print と一緒に指定してください"));
    options.printer = parser.value("printer");
    // RawValue returns nothing both for an absent option and for an empty value, so isSet decides
    // whether an empty name is a fault.
    for (const char* file : {"pdf", "answers-pdf", "names"})
        if (parser.isSet(file) && RawValue(argc, argv, file).isEmpty())
            Refuse(file, QStringLiteral("ファイル名が空です"));
    options.pdfFile = RawValue(argc, argv, "pdf");
    options.answersFile = RawValue(argc, argv, "answers-pdf");
    options.namesFile = RawValue(argc, argv, "names");

    // The names are read before anything is written, so an output to the same file would replace
    // the user's list with a PDF.
    for (const auto& [option, file] :
         {std::pair{"pdf", options.pdfFile}, {"answers-pdf", options.answersFile}})
        if (!file.isEmpty() && !options.namesFile.isEmpty() && SameFile(file, options.namesFile))
            Refuse(option, QStringLiteral(
                               "--names の名前のファイルには書き出せません。別のファイルを指定してください"));

    ClassSetRequest& request = options.classSet;
    WorksheetSettings& sheet = request.settings;
    // With --names, the number of sheets is set later from the names read, so a count given here
    // would be overwritten.
    if (parser.isSet("names") && parser.isSet("sheets"))
        Refuse("names", QStringLiteral("--sheets とは一緒に指定できません。名前の数だけプリントを作ります"));
    if (parser.isSet("sheets"))
        request.sheets = int(Number("sheets", parser.value("sheets"), 1, MaxSheets));
    // The one option that accepts negative numbers, over the whole range of int32_t.
    if (parser.isSet("number"))
        sheet.PrintNo = int32_t(Number("number", parser.value("number"), INT32_MIN, INT32_MAX));
    if (parser.isSet("pages"))
        request.pages = ClassSetRequest::Pages(Choice("pages", parser.value("pages"), PageNames));
    // Taken after --pages has been applied, since --order and --answers-pdf make sense only with
    // both kinds of page.
    const bool both = request.pages == ClassSetRequest::Pages::Both;
    if (parser.isSet("order")) {
        if (!both)
            Refuse("order", QStringLiteral("--pages both のときだけ指定できます"));
        request.order = ClassSetRequest::Order(Choice("order", parser.value("order"), OrderNames));
    }
    // Must follow --order, whose result it tests: alternating pages cannot be split into two
    // files.
    if (parser.isSet("answers-pdf")) {
        if (!both)
            Refuse("answers-pdf", QStringLiteral("--pages both のときだけ指定できます"));
        if (request.order == ClassSetRequest::Order::Alternating)
            Refuse("answers-pdf", QStringLiteral("--order alternate とは一緒に指定できません"));
        // With --print there is no PDF file to compare with, so the test is skipped.
        if (!options.pdfFile.isEmpty() && SameFile(options.answersFile, options.pdfFile))
            Refuse("answers-pdf", QStringLiteral("--pdf とは別のファイルを指定してください"));
        request.answersApart = true;
    }
    if (parser.isSet("sides"))
        options.sides = SidesModes[Choice("sides", parser.value("sides"), SidesNames)];
    // Set for a PDF file as well, where it governs the blank pages; the duplex mode itself is
    // handed on only for a print job.
    request.twoSided = options.sides != QPrinter::DuplexNone;
    if (parser.isSet("dividend"))
        Range("dividend", parser.value("dividend"), sheet.bounds.IntfMin, sheet.bounds.IntfMax,
              sheet.bounds.BunbofMin, sheet.bounds.BunbofMax);
    if (parser.isSet("divisor"))
        Range("divisor", parser.value("divisor"), sheet.bounds.IntbMin, sheet.bounds.IntbMax,
              sheet.bounds.BunbobMin, sheet.bounds.BunbobMax);
    if (parser.isSet("cancel"))
        sheet.ReductionMode = int32_t(Number("cancel", parser.value("cancel"), 0, 2));
    if (parser.isSet("improper"))
        sheet.ToImproper = true;
    if (parser.isSet("given-reduced"))
        sheet.YakuCheck = Choice("given-reduced", parser.value("given-reduced"), GivenReducedNames);
    if (parser.isSet("count")) {
        // Number limits the value to the span between the two counts, and the search then refuses
        // what lies between: with 16 and 20, 18 passes the first and fails the second.
        sheet.ProblemCount = int32_t(Number("count", parser.value("count"), Counts[0], Counts[1]));
        if (std::find(std::begin(Counts), std::end(Counts), sheet.ProblemCount) == std::end(Counts))
            Refuse("count", QStringLiteral("'%1' は %2 か %3 です")
                                .arg(parser.value("count"))
                                .arg(Counts[0])
                                .arg(Counts[1]));
    }
    // Read from argv, so that text which is not UTF-8 is detected rather than replaced in
    // decoding.
    if (parser.isSet("instruction"))
        sheet.QstSentence = Sentence(RawValue(argc, argv, "instruction"));
    if (parser.isSet("paper"))
        options.paper = QPageSize(PaperIds[Choice("paper", parser.value("paper"), PaperNames)]);
    // Left unset, the seed is taken from the clock by the run.
    if (parser.isSet("seed"))
        options.seed = uint32_t(Number("seed", parser.value("seed"), 0, LargestSeed));
    return options;
}

QString BatchHelp() {
    QString help = QStringLiteral(
        "使い方:\n"
        "  bunsu-warizan\n"
        "  bunsu-warizan --pdf FILE [--answers-pdf FILE] [オプション]\n"
        "  bunsu-warizan --print [--printer QUEUE] [--answers-pdf FILE] [オプション]\n"
        "  bunsu-warizan --help | --version\n"
        "\n"
        "引数がなければウィンドウを開きます。--pdf と --print では、ウィンドウを開かずに、一枚ずつ異なる"
        "問題のプリントを番号順に作り、一つの PDF ファイルに書き出すか、一つの印刷ジョブとして送ります。"
        "既定では、すべての問題のページの後に、同じ順ですべての答えのページが続きます。--answers-pdf では"
        "答えのページは別のファイルに入ります。--names "
        "では名前のファイルの一人に一枚ずつ、名前入りで作ります。"
        "画面は要りません。--pdf や --answers-pdf は、通常のファイル"
        "のほかは（デバイス、パイプ、フォルダ、シンボリックリンク）上書きしません。\n"
        "\n"
        "オプション（既定はウィンドウの初めの設定と同じです）:\n");
    // Built from the table the parser uses, so the help lists the options that are accepted.
    for (const Option& option : Options()) {
        QStringList spelled;
        // An option with two names shows both: "-h, --help".
        for (const QString& name : option.names)
            spelled += Spelled(name);
        QString names = spelled.join(", ");
        if (!option.valueName.isEmpty())
            names += ' ' + option.valueName;
        help += "  " + names + "\n      " + option.description + '\n';
    }
    help += QStringLiteral("\n終了ステータス:\n");
    for (const auto& [status, meaning] : ExitStatuses)
        help += QStringLiteral("  %1  %2\n").arg(status).arg(QString::fromUtf8(meaning));
    help +=
        QStringLiteral("0 以外で終わるときは、ファイルを書かず、ジョブも送りません（答えのファイルを最後に"
                       "書けなかったときは、問題のページを書いたか送ったことを伝えます）。\n");
    return help;
}
