// SPDX-License-Identifier: MIT
#include "ui/QtTextsJa.h"

#include <cstring>

namespace {

// Supplies Japanese for a fixed set of Qt print dialog texts. A lookup walks the table and returns
// the entry whose context and source both match; anything else gets a null string, on which Qt
// tries its other translators and finally shows the source text.
struct Text {
    // The context is part of the key, so a text used by two Qt classes needs a row for each.
    const char* context;
    // Compared byte for byte: a source text that differs by a single space or full stop is not
    // found and stays untranslated.
    const char* source;
    // UTF-8. A placeholder such as %1 must be kept, since the caller fills it in after
    // translation.
    const char* japanese;
};

// Context and source exactly as Qt 6.4's print dialog asks for them (its .ui forms and tr() calls). A table
// in code, not a .ts file: a handful of texts is not worth a translation tool in the build.
constexpr Text Texts[] = {
    {"QPrintPropertiesWidget", "Advanced", "詳細設定"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "一部のオプションが競合しています。修正してください。"},
    {"QPrintSettingsOutput", "Pages", "ページ"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a "
     "hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "ページまたは範囲をコンマで区切って指定します。範囲は 2 つの数をハイフンでつないで指定します。"
     "例: 3,5-7,9 で 3、5、6、7、9 ページを印刷します。"},
    {"QPrintSettingsOutput", "Double Sided Printing", "両面印刷"},
    {"QPrintSettingsOutput", "Off", "オフ"},
    {"QPrintSettingsOutput", "Long side binding", "長辺とじ"},
    {"QPrintSettingsOutput", "Short side binding", "短辺とじ"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "ページ設定の競合"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?",
     "ページ設定のオプションが競合しています。修正しますか?"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "詳細設定の競合"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?",
     "詳細設定の一部のオプションが競合しています。修正しますか?"},
    {"QPrintDialog", "Invalid Pages Definition", "ページの指定が正しくありません"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define "
     "ranges and make sure ranges do not intersect with each other.",
     "%1 は正しい形式ではありません。ページと範囲は「,」で区切り、範囲は「-」で指定し、範囲どうしが重ならない"
     "ようにしてください。"},
    {"QPrintDialog", "Duplex Settings Conflicts", "両面印刷の設定の競合"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "両面印刷の設定が競合しています。修正しますか?"},
};

} // namespace

QString QtTextsJa::translate(const char* context, const char* sourceText, const char* disambiguation,
                             int) const {
    // The null checks protect the comparisons below. The table has no column for a disambiguation,
    // so a request with a non-empty one is left untranslated rather than given a text meant for
    // another use.
    if (!context || !sourceText || (disambiguation && *disambiguation))
        return {};
    for (const Text& text : Texts)
        if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.source) == 0)
            return QString::fromUtf8(text.japanese);
    return {};
}
