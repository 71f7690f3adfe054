// The background-colour and growing-text templates.
#include "groups.h"
#include "shared_pieces.h"

namespace catalogue {

std::vector<SnippetTemplate> colourTemplates()
{
    return {
        {.number = 27, .title = "ページが表示されるたびに違う背景色にする", .descriptionHeight = 375, .kind = Kind::Fixed},
        {.number = 28, .title = "一定の時間ごとに背景色を変える", .descriptionHeight = 375, .kind = Kind::FieldComposed},
        {.number = 29, .title = "ボタンで背景色を変える", .descriptionHeight = 375, .kind = Kind::FieldComposed},
        {.number = 30, .title = "文字を拡大しながら表示", .descriptionHeight = 375, .kind = Kind::FieldComposed},
    };
}

}  // namespace catalogue
