// The mouse-effect templates.
#include "groups.h"
#include "shared_pieces.h"

namespace catalogue {

std::vector<SnippetTemplate> mouseTemplates()
{
    return {
        {.number = 23, .title = "マウスで触れると変化する画像でリンク", .descriptionHeight = 375, .kind = Kind::FieldComposed},
        {.number = 24, .title = "マウスストーカー（テキスト編）", .descriptionHeight = 375, .kind = Kind::FieldComposed},
        {.number = 25, .title = "マウスストーカー（画像編）", .descriptionHeight = 375, .kind = Kind::FieldComposed},
        {.number = 26, .title = "マウスカーソルを変更", .descriptionHeight = 375, .kind = Kind::Fixed},
    };
}

}  // namespace catalogue
