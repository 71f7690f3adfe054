// The new-window and page-information templates.
#include "groups.h"
#include "shared_pieces.h"

namespace catalogue {

std::vector<SnippetTemplate> newWindowTemplates()
{
    return {
        {.number = 17, .title = "サイズを指定して新しいウィンドウを開く（リンクラベル）", .descriptionHeight = 375, .kind = Kind::FieldComposed},
        {.number = 18, .title = "サイズを指定して新しいウィンドウを開く（ボタン）", .descriptionHeight = 375, .kind = Kind::FieldComposed},
        {.number = 19, .title = "最終更新日を表示", .descriptionHeight = 375, .kind = Kind::Fixed},
        {.number = 20, .title = "修正日を表示", .descriptionHeight = 375, .kind = Kind::Fixed},
        {.number = 21, .title = "作成日を表示", .descriptionHeight = 375, .kind = Kind::Fixed},
        {.number = 22, .title = "ファイルサイズを表示", .descriptionHeight = 375, .kind = Kind::Fixed},
    };
}

}  // namespace catalogue
