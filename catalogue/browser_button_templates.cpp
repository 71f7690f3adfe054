// The browser-button templates.
#include "groups.h"
#include "shared_pieces.h"

namespace catalogue {

std::vector<SnippetTemplate> browserButtonTemplates()
{
    return {
        {.number = 11, .title = "ブラウザの戻るボタンと同じ機能のボタン", .descriptionHeight = 375, .kind = Kind::FieldComposed},
        {.number = 12, .title = "ブラウザの進むボタンと同じ機能のボタン", .descriptionHeight = 375, .kind = Kind::FieldComposed},
        {.number = 13, .title = "ブラウザの更新ボタンと同じ機能のボタン", .descriptionHeight = 375, .kind = Kind::FieldComposed},
        {.number = 14, .title = "印刷させるためのボタン", .descriptionHeight = 375, .kind = Kind::FieldComposed},
        {.number = 15, .title = "お気に入りに追加させるためのボタン", .descriptionHeight = 375, .kind = Kind::FieldComposed},
        {.number = 16, .title = "ボタンを押してメッセージボックスを表示", .descriptionHeight = 375, .kind = Kind::FieldComposed},
    };
}

}  // namespace catalogue
