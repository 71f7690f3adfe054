// The clock and date templates.
#include "groups.h"
#include "shared_pieces.h"

namespace catalogue {

std::vector<SnippetTemplate> clockTemplates()
{
    return {
        {.number = 0, .title = "時計○時○分をテキスト形式で表示（更新なし）", .descriptionHeight = 375, .kind = Kind::Fixed},
        {.number = 1, .title = "時計○時○分をメッセージボックスに表示（更新なし）", .descriptionHeight = 375, .kind = Kind::FieldComposed},
        {.number = 2, .title = "時計○時○分○秒をテキストボックスに表示（更新あり）", .descriptionHeight = 375, .kind = Kind::Fixed},
        {.number = 3, .title = "時計○時○分○秒をボタンに表示（更新あり）", .descriptionHeight = 375, .kind = Kind::Fixed},
        {.number = 4, .title = "日付○○○○年○月○日を表示", .descriptionHeight = 375, .kind = Kind::Fixed},
        {.number = 5, .title = "日付○月○日（○）を表示", .descriptionHeight = 375, .kind = Kind::Fixed},
        {.number = 6, .title = "曜日により表示する文章を変える", .descriptionHeight = 375, .kind = Kind::FieldComposed},
    };
}

}  // namespace catalogue
