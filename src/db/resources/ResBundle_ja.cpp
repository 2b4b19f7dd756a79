// SPDX-License-Identifier: MIT
// ResBundle_ja: the Japanese texts, one entry per line in table order.
#include "db/resources/ResBundle_ja.h"

#include <cstdint>

namespace formwork::db::resources {

const rt::ResourceBundle::Contents& ResBundle_ja::getContents() const {
    // "StBarEditor_FontSize" is the one integer entry: a font size, not a text.
    // clang-format off
    static const rt::ResourceBundle::Contents contents = {
        {"Append", "追加"},
        {"Delete", "削除"},
        {"Insert", "挿入"},
        {"Goto", "移動 >>>"},
        {"Save", "保存"},
        {"Restart", "再開"},
        {"Undo", "元に戻す"},
        {"Undelete", "削除取り消し"},
        {"Cancel", "ｷｬﾝｾﾙ"},
        {"UserName", " ﾕｰｻﾞ名："},
        {"Password", "ﾊﾟｽﾜｰﾄﾞ："},
        {"DataSourceName", "ﾃﾞｰﾀｿｰｽ名："},
        {"Title", "ﾕｰｻﾞ認証"},
        {"LogonFrame_Title", "ﾕｰｻﾞ認証"},
        {"TotalNoOfRec_of", "/ "},
        {"TotalNoOfRec_filtered", "絞り込み: "},
        {"RecordStateLabel_QBE", "状態:QBE 行"},
        {"RecordStateLabel_State", "状態:"},
        {"RecordNumberLabel_NA", "ﾛｰ:N/A"},
        {"RecordNumberLabel_Row", "ﾛｰ:"},
        {"StBarHelper_Error", "ｴﾗｰ:"},
        {"StBarHelper_Warning", "警告:"},
        {"StBarHelper_SQL", "SQL:"},
        {"StBarHelper_Action", "ｱｸｼｮﾝ:"},
        {"StBar_Working", "実行中..."},
        {"StBar_RecNo", "ﾚｺｰﾄﾞ No"},
        {"StBar_Total", "総数"},
        {"StBar_RecState", "ﾚｺｰﾄﾞ状態"},
        {"StBar_Log", "ﾛｸﾞ"},
        {"StBar_LogTitle", "ﾛｸﾞ"},
        {"StBar_LastEvent", "最後のｲﾍﾞﾝﾄのみ"},
        {"StBar_SQL", "SQL"},
        {"StBar_Exceptions", "例外"},
        {"StBar_UserAction", "ﾕｰｻﾞｱｸｼｮﾝ"},
        {"StBar_ClearALL", "全てｸﾘｱ"},
        {"StBar_Stop", "中止"},
        {"StBarHelper_LastRow", "最後のﾚｺｰﾄﾞ"},
        {"StBarEditor_Items", "ｱｲﾃﾑ"},
        {"StBarEditor_AvailableItems", "選択可能ｱｲﾃﾑ"},
        {"StBarEditor_SelectedItems", "選択されたｱｲﾃﾑ"},
        {"StBarEditor_FontSize", std::int32_t{12}},
        {"Toolbar_UnknownFunction", "不明なﾂｰﾙﾊﾞｰ機能「{0}」: このﾎﾞﾀﾝは何もしません。既知の機能: {1}"},
        {"Grid_GotoPastEnd", "行 {0} は最後の行を越えています: 全 {1} 行。"},
        {"Grid_GotoNotARow", "「{0}」は行番号ではありません: 行番号は 1 から始まります。"},
        {"Grid_Fetching", "行を読み込み中: {0}... Esc で中止します。"},
        {"Grid_FetchStopped", "行の読み込みを中止しました: {0} 行を読み込み済み。"},
    };
    // clang-format on
    return contents;
}

} // namespace formwork::db::resources
