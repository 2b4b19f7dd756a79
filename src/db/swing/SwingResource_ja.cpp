// SPDX-License-Identifier: MIT
// SwingResource_ja: the Japanese texts, one entry per line in table order.
#include "db/swing/SwingResource_ja.h"

namespace formwork::db::swing {

const rt::ResourceBundle::Contents& SwingResource_ja::getContents() const {
    // The last entry is keyed by its own text.
    // clang-format off
    static const rt::ResourceBundle::Contents contents = {
        {"JRecordNumberLabel_Row", "ﾛｰ: "},
        {"JRecordNumberLabel_No", "番号"},
        {"JRecordNumberLabel_NA", "N/A"},
        {"JRecordStateLabel_Tip", "ﾚｺｰﾄﾞ状態"},
        {"JRecordStateLabel_QBE", "状態:QBE ﾛｰ"},
        {"JRecordStateLabel_State", "状態:"},
        {"JDBStatusBar_Working", "実行中..."},
        {"JDBStatusBar_RecNo", "ﾚｺｰﾄﾞ No"},
        {"JDBStatusBar_RecState", "ﾚｺｰﾄﾞ状態"},
        {"JDBStatusBar_LogButton", " ﾛｸﾞ "},
        {"JDBStatusBar_Log", "ﾛｸﾞ"},
        {"JDBStatusBar_LogTitle", "ﾛｸﾞ"},
        {"JDBStatusBar_LastEventOnly", "最後のｲﾍﾞﾝﾄのみ"},
        {"JDBStatusBar_SQL", "SQL"},
        {"JDBStatusBar_Exceptions", "例外"},
        {"JDBStatusBar_UserAction", "ﾕｰｻﾞｱｸｼｮﾝ"},
        {"JDBStatusBar_ClearALL", "全てｸﾘｱ"},
        {"JDBStatusBar_Stop", "中止"},
        {"JTotalNoOfRec_Tip", "ﾚｺｰﾄﾞ総数"},
        {"JTotalNoOfRec_of", "総数 "},
        {"JTotalNoOfRec_filtered", "絞り込み: "},
        {"JDBToolBar_UnknownFunction", "不明なﾂｰﾙﾊﾞｰ機能「{0}」: このﾎﾞﾀﾝは何もしません。既知の機能: {1}"},
        {"総数 ", "総数 "},
    };
    // clang-format on
    return contents;
}

} // namespace formwork::db::swing
