// The random-list templates.
#include "groups.h"
#include "shared_pieces.h"

namespace catalogue {

std::vector<SnippetTemplate> randomListTemplates()
{
    return {
        {.number = 7, .title = "ランダムに文章を表示", .descriptionHeight = 375, .kind = Kind::ListComposed},
        {.number = 31, .title = "ランダムリンクを表示", .descriptionHeight = 375, .kind = Kind::ListComposed},
        {.number = 32, .title = "画像をランダムに表示", .descriptionHeight = 375, .kind = Kind::ListComposed},
    };
}

}  // namespace catalogue
