// SPDX-License-Identifier: MIT
#include "cli/BatchOptions.h"

#include "cli/BatchError.h"
#include "platform/Convert.h"

#include <QCommandLineParser>

#include <algorithm>
#include <vector>

namespace {

const QStringList PageNames{"problems", "answers", "both"};
const QStringList CancelNames{"0", "1", "2"};
const QStringList GivenReducedNames{"mixed", "none"};
const QStringList CountNames{"16", "20"};
const QStringList PaperNames{"A4", "B4", "B5", "A3", "Letter"};
// Japanese schools' B sizes are the JIS ones.
const QPageSize::PageSizeId PaperIds[] = {QPageSize::A4, QPageSize::JisB4, QPageSize::JisB5, QPageSize::A3,
                                          QPageSize::Letter};

constexpr uint32_t LargestSeed = 4294967295u;

QString RangeText(int32_t wholeMin, int32_t wholeMax, int32_t denomMin, int32_t denomMax) {
    return QStringLiteral("%1-%2,%3-%4").arg(wholeMin).arg(wholeMax).arg(denomMin).arg(denomMax);
}

struct Option {
    QStringList names; // "x" is -x, longer names are --name
    QString valueName;
    QString description;
};

QString Spelled(const QString& name) { return (name.size() == 1 ? "-" : "--") + name; }

// Every option, in the order help lists them; their defaults are a new window's.
std::vector<Option> Options() {
    const WorksheetSettings d;
    const QString w = QStringLiteral("W1-W2,D1-D2");
    return {
        {{"pdf"}, "FILE", "プリントを一つの PDF ファイル FILE に書き出します。画面は要りません。"},
        {{"print"}, "", "プリントを CUPS のキューに、一つの印刷ジョブとして送ります。"},
        {{"printer"}, "QUEUE", "--print の送り先のキュー（既定: デフォルトのキュー）。"},
        {{"sheets"},
         "N",
         QStringLiteral("プリントの枚数、1から%1まで（既定: 1）。一枚ごとに問題を作り直し、"
                        "どの二枚も同じ問題の組にはなりません。")
             .arg(MaxSheets)},
        {{"number"},
         "N",
         QStringLiteral("最初のプリント番号（既定: %1）。二枚目からは一つずつ増えます。").arg(d.PrintNo)},
        {{"pages"},
         PageNames.join('|'),
         "各プリントの問題のページ（problems）、答えのページ（answers）、または両方（both、既定）。"
         "両方では答えのページが問題のページのすぐ後に続きます。"},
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
         CancelNames.join('|'),
         QStringLiteral("計算途中の約分の指定: 0 なし、1 １カ所あり、2 ２カ所あり（既定: %1）。")
             .arg(CancelNames[d.ReductionMode])},
        {{"improper"}, "", "帯分数を仮分数へ変換します。"},
        {{"given-reduced"},
         GivenReducedNames.join('|'),
         QStringLiteral("分母と分子の約分: mixed 混合、none なし（既定: %1）。")
             .arg(GivenReducedNames[d.YakuCheck])},
        {{"count"},
         CountNames.join('|'),
         QStringLiteral("問題数: 16（8段2列）または 20（10段2列）（既定: %1）。").arg(d.ProblemCount)},
        {{"instruction"},
         "TEXT",
         QStringLiteral("問題文（既定: %1）。").arg(QString::fromStdString(d.QstSentence))},
        {{"paper"},
         PaperNames.join('|'),
         "用紙。B4 と B5 は JIS の大きさです（既定: --pdf では A4、--print ではキューの用紙）。"},
        {{"seed"},
         "N",
         QStringLiteral("乱数の種、0から%1まで。同じ種と同じオプションからは、どの機械でも同じプリントが"
                        "できます（既定: 時刻から）。")
             .arg(LargestSeed)},
        {{"h", "help"}, "", "この説明を表示します。"},
        {{"version"}, "", "バージョンを表示します。"},
    };
}

const std::pair<ExitStatus, const char*> ExitStatuses[] = {
    {ExitSuccess, "プリントを書き出した、または送った（停止しているキューでは、再開を待つ）"},
    {ExitUsage, "未知のオプション、誤った値、ウィンドウのヒントが受け付けない範囲"},
    {ExitUnfillable, "今の条件では問題数が確保できない、または互いに異なるプリントを指定の枚数だけ作れない"},
    {ExitUnwritable, "PDF ファイルに書き込めない"},
    {ExitNotPrinted, "キューがない、応答しない、またはジョブを受け付けない"},
};

[[noreturn]] void Refuse(const QString& message) { throw BatchError(ExitUsage, message); }

[[noreturn]] void Refuse(const QString& option, const QString& message) {
    Refuse(Spelled(option) + ": " + message);
}

// Why the parser stopped, named by the option.
[[noreturn]] void RefuseUnparsed(const QCommandLineParser& parser, const QStringList& arguments) {
    if (!parser.unknownOptionNames().isEmpty())
        Refuse(
            QStringLiteral("'%1' は未知のオプションです").arg(Spelled(parser.unknownOptionNames().first())));
    const std::vector<Option> options = Options();
    const auto find = [&](const QString& name) {
        return std::find_if(options.begin(), options.end(),
                            [&](const Option& option) { return option.names.contains(name); });
    };
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
        if (!arguments[i].startsWith("--"))
            continue;
        const QString name = arguments[i].mid(2).section('=', 0, 0);
        const auto option = find(name);
        if (option == options.end())
            continue;
        if (option->valueName.isEmpty() && arguments[i].contains('='))
            Refuse(name, QStringLiteral("値はとりません"));
        if (!option->valueName.isEmpty() && !arguments[i].contains('=') && i + 1 == arguments.size())
            Refuse(name, QStringLiteral("%1 がありません").arg(option->valueName));
    }
    Refuse(parser.errorText());
}

int Choice(const QString& option, const QString& text, const QStringList& names) {
    const auto match = std::find_if(names.begin(), names.end(), [&](const QString& name) {
        return !name.compare(text, Qt::CaseInsensitive);
    });
    if (match == names.end())
        Refuse(option, QStringLiteral("'%1' は %2 のどれでもありません").arg(text, names.join("、")));
    return int(match - names.begin());
}

int64_t Decimal(const QString& option, const QString& text, int64_t min, int64_t max) {
    const bool digits = !text.isEmpty() && text.size() <= 10 &&
                        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    const int64_t value = digits ? text.toLongLong() : -1;
    if (value < min || value > max)
        Refuse(option, QStringLiteral("'%1' は%2から%3までの数ではありません").arg(text).arg(min).arg(max));
    return value;
}

// A number as the window's fields read it.
int32_t Integer(const QString& option, const QString& text) {
    try {
        return StrToInt(text);
    } catch (const ConversionError& error) {
        Refuse(option, error.Message());
    }
}

// "W1-W2,D1-D2": the whole part's bounds, then the denominator's, each pair in either order, as the
// window's fields take them, and within what their hints ask.
void Range(const QString& option, const QString& text, int32_t& WholeMin, int32_t& WholeMax,
           int32_t& DenomMin, int32_t& DenomMax) {
    const QStringList halves = text.split(',');
    QStringList bounds;
    for (const QString& half : halves)
        if (const QStringList pair = half.split('-'); pair.size() == 2)
            bounds += pair;
    if (halves.size() != 2 || bounds.size() != 4)
        Refuse(option, QStringLiteral("'%1' は W1-W2,D1-D2 の形の範囲ではありません").arg(text));
    int32_t* const targets[] = {&WholeMin, &WholeMax, &DenomMin, &DenomMax};
    for (int i = 0; i < 4; ++i) {
        const int32_t bound = Integer(option, bounds[i]);
        if (i < 2 && !IsHintedWhole(bound))
            Refuse(option,
                   QStringLiteral("整数部分には%1を指定してください（'%2'）").arg(WholeHint, bounds[i]));
        if (i >= 2 && !IsHintedDenominator(bound))
            Refuse(option,
                   QStringLiteral("分母には%1を指定してください（'%2'）").arg(DenominatorHint, bounds[i]));
        *targets[i] = bound;
    }
}

} // namespace

BatchOptions ParseBatchOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    for (const Option& option : Options())
        parser.addOption(QCommandLineOption(option.names, option.description, option.valueName));
    if (!parser.parse(arguments))
        RefuseUnparsed(parser, arguments);

    BatchOptions options;
    if (parser.isSet("help")) {
        options.request = BatchOptions::Request::Help;
        return options;
    }
    if (parser.isSet("version")) {
        options.request = BatchOptions::Request::Version;
        return options;
    }
    if (!parser.positionalArguments().isEmpty())
        Refuse(QStringLiteral("'%1' は余分な引数です").arg(parser.positionalArguments().first()));

    options.print = parser.isSet("print");
    if (options.print == parser.isSet("pdf"))
        Refuse(options.print ? QStringLiteral("--pdf と --print は一緒に指定できません")
                             : QStringLiteral("--pdf FILE か --print を指定してください（使い方は --help）"));
    if (parser.isSet("printer") && !options.print)
        Refuse("printer", QStringLiteral("--print と一緒に指定してください"));
    options.pdfFile = parser.value("pdf");
    if (parser.isSet("pdf") && options.pdfFile.isEmpty())
        Refuse("pdf", QStringLiteral("ファイル名が空です"));
    options.printer = parser.value("printer");

    WorksheetSettings& sheet = options.sheet;
    if (parser.isSet("sheets"))
        options.sheets = int(Decimal("sheets", parser.value("sheets"), 1, MaxSheets));
    if (parser.isSet("number"))
        sheet.PrintNo = Integer("number", parser.value("number"));
    if (parser.isSet("pages"))
        options.pages = BatchOptions::Pages(Choice("pages", parser.value("pages"), PageNames));
    if (parser.isSet("dividend"))
        Range("dividend", parser.value("dividend"), sheet.bounds.IntfMin, sheet.bounds.IntfMax,
              sheet.bounds.BunbofMin, sheet.bounds.BunbofMax);
    if (parser.isSet("divisor"))
        Range("divisor", parser.value("divisor"), sheet.bounds.IntbMin, sheet.bounds.IntbMax,
              sheet.bounds.BunbobMin, sheet.bounds.BunbobMax);
    if (parser.isSet("cancel"))
        sheet.ReductionMode = Choice("cancel", parser.value("cancel"), CancelNames);
    if (parser.isSet("improper"))
        sheet.ToImproper = true;
    if (parser.isSet("given-reduced"))
        sheet.YakuCheck = Choice("given-reduced", parser.value("given-reduced"), GivenReducedNames);
    if (parser.isSet("count"))
        sheet.ProblemCount = CountNames[Choice("count", parser.value("count"), CountNames)].toInt();
    if (parser.isSet("instruction"))
        sheet.QstSentence = parser.value("instruction").toStdString();
    if (parser.isSet("paper"))
        options.paper = QPageSize(PaperIds[Choice("paper", parser.value("paper"), PaperNames)]);
    if (parser.isSet("seed"))
        options.seed = uint32_t(Decimal("seed", parser.value("seed"), 0, LargestSeed));
    return options;
}

QString BatchHelp() {
    QString help = QStringLiteral(
        "使い方:\n"
        "  bunsu-warizan\n"
        "  bunsu-warizan --pdf FILE [オプション]\n"
        "  bunsu-warizan --print [--printer QUEUE] [オプション]\n"
        "  bunsu-warizan --help | --version\n"
        "\n"
        "引数がなければウィンドウを開きます。--pdf と --print では、ウィンドウを開かずに、一枚ずつ異なる"
        "問題のプリントをそれぞれの答えのプリントとともに番号順に作り、一つの PDF ファイルに書き出すか、"
        "一つの印刷ジョブとして送ります。画面は要りません。\n"
        "\n"
        "オプション（既定はウィンドウの初めの設定と同じです）:\n");
    for (const Option& option : Options()) {
        QStringList spelled;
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
    help += QStringLiteral("0 以外で終わるときは、ファイルを書かず、ジョブも送りません。\n");
    return help;
}
