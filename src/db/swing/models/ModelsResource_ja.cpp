// SPDX-License-Identifier: MIT
// ModelsResource_ja: the Japanese texts, one entry per line in table order.
#include "db/swing/models/ModelsResource_ja.h"

namespace formwork::db::swing::models {

// Supplies the Japanese strings under the same "ToolbarDefault_" keys, in the same order, as the
// French table. The static table is built by the first call and shared by reference from then on,
// so callers must not expect a copy of their own. Many texts write katakana in half-width forms,
// such as "ﾚｺｰﾄﾞ", so a search for the full-width spelling misses them. The key of the last entry
// is itself Japanese, so that entry, unlike the others, cannot be found with the key used in the
// French table.
const rt::ResourceBundle::Contents& ModelsResource_ja::getContents() const {
    // The last entry is keyed by its own text.
    // clang-format off
    static const rt::ResourceBundle::Contents contents = {
        {"ToolbarDefault_Text_First", "最初"},
        {"ToolbarDefault_Tip_First", "最初のﾚｺｰﾄﾞへ移動する"},
        {"ToolbarDefault_Text_Prev", "前"},
        {"ToolbarDefault_Tip_Prev", "前のﾚｺｰﾄﾞへ移動する"},
        {"ToolbarDefault_Text_Next", "次"},
        {"ToolbarDefault_Tip_Next", "次のﾚｺｰﾄﾞへ移動する"},
        {"ToolbarDefault_Text_Last", "最後"},
        {"ToolbarDefault_Tip_Last", "最後のﾚｺｰﾄﾞへ移動する"},
        {"ToolbarDefault_Text_Clear", "取り消し"},
        {"ToolbarDefault_Tip_Clear", "最新の変更を取り消す"},
        {"ToolbarDefault_Text_New", "新規"},
        {"ToolbarDefault_Tip_New", "新規にﾚｺｰﾄﾞを挿入する"},
        {"ToolbarDefault_Text_Del", "削除"},
        {"ToolbarDefault_Tip_Del", "ﾚｺｰﾄﾞを削除する"},
        {"ToolbarDefault_Text_Save", "保存"},
        {"ToolbarDefault_Tip_Save", "ﾚｺｰﾄﾞを保存する"},
        {"ToolbarDefault_Text_SaveAll", "すべて保存"},
        {"ToolbarDefault_Tip_SaveAll", "すべてのﾚｺｰﾄﾞを保存する"},
        {"ToolbarDefault_Text_QBE", "QBE"},
        {"ToolbarDefault_Tip_QBE", "QBE を開始する"},
        {"ToolbarDefault_Text_Retrieve", "検索"},
        {"ToolbarDefault_Tip_Retrieve", "すべてのﾚｺｰﾄﾞから検索する"},
        {"ToolbarDefault_ExceptionDoubleToolbar", "ﾏﾙﾁ JDBToolBar ｵﾌﾞｼﾞｪｸﾄ内で、ｼﾝｸﾞﾙ ToolbarPalette の使用が試みられました。現在、この機能はｻﾎﾟｰﾄされていません。別の ToolbarPalette ｲﾝｽﾀﾝｽを作成して下さい。"},
        {"ﾏﾙﾁ JDBToolBar ｵﾌﾞｼﾞｪｸﾄ内で、ｼﾝｸﾞﾙ ToolbarPalette の使用が試みられました。現在、この機能はｻﾎﾟｰﾄされていません。別の ToolbarPalette ｲﾝｽﾀﾝｽを作成して下さい。", "ﾏﾙﾁ JDBToolBar ｵﾌﾞｼﾞｪｸﾄ内で、ｼﾝｸﾞﾙ ToolbarPalette の使用が試みられました。現在、この機能はｻﾎﾟｰﾄされていません。別の ToolbarPalette ｲﾝｽﾀﾝｽを作成して下さい。"},
    };
    // clang-format on
    return contents;
}

} // namespace formwork::db::swing::models
