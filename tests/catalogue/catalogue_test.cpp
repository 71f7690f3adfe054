// The catalogue as a whole: its titles in list order, and a table whose every record is whole.
#include "expect.h"
#include "shared_pieces.h"

#include <gtest/gtest.h>

#include <set>
#include <variant>

namespace {

using catalogue::Kind;
using catalogue::TemplateCatalogue;

// Goes through the one catalogue instance and checks what has to hold across its records, leaving
// the wording of single templates to other tests. The first test ties each record's number to its
// index; the other two choose or report their expectations by that number. The last test follows
// the indexes inside a record, from field to label and from composition piece to field, and then
// composes the record from its own defaults to look at how the finished code begins and ends.
TEST(Catalogue, TitlesInNumberOrder)
{
    const std::vector<std::string_view> expected = {
        "時計○時○分をテキスト形式で表示（更新なし）",
        "時計○時○分をメッセージボックスに表示（更新なし）",
        "時計○時○分○秒をテキストボックスに表示（更新あり）",
        "時計○時○分○秒をボタンに表示（更新あり）",
        "日付○○○○年○月○日を表示",
        "日付○月○日（○）を表示",
        "曜日により表示する文章を変える",
        "ランダムに文章を表示",
        "ステータスバーに文字をスクロール",
        "テキストボックスに文字をスクロール",
        "ページロード時にメッセージボックスを表示",
        "ブラウザの戻るボタンと同じ機能のボタン",
        "ブラウザの進むボタンと同じ機能のボタン",
        "ブラウザの更新ボタンと同じ機能のボタン",
        "印刷させるためのボタン",
        "お気に入りに追加させるためのボタン",
        "ボタンを押してメッセージボックスを表示",
        "サイズを指定して新しいウィンドウを開く（リンクラベル）",
        "サイズを指定して新しいウィンドウを開く（ボタン）",
        "最終更新日を表示",
        "修正日を表示",
        "作成日を表示",
        "ファイルサイズを表示",
        "マウスで触れると変化する画像でリンク",
        "マウスストーカー（テキスト編）",
        "マウスストーカー（画像編）",
        "マウスカーソルを変更",
        "ページが表示されるたびに違う背景色にする",
        "一定の時間ごとに背景色を変える",
        "ボタンで背景色を変える",
        "文字を拡大しながら表示",
        "ランダムリンクを表示",
        "画像をランダムに表示",
    };
    EXPECT_EQ(TemplateCatalogue::instance().titles(), expected);
    for (int n = 0; n < TemplateCatalogue::kSize; ++n) {
        EXPECT_EQ(TemplateCatalogue::instance().at(n).number, n);
    }
}

TEST(Catalogue, KindsAsListed)
{
    // A number in neither set is expected to be FieldComposed, as 1 is, so a record that changes
    // kind or a new fixed or list record needs an edit here too.
    const std::set<int> fixed = {0, 2, 3, 4, 5, 19, 20, 21, 22, 26, 27};
    const std::set<int> listed = {7, 31, 32};
    for (const auto& t : TemplateCatalogue::instance()) {
        SCOPED_TRACE(t.number);
        const Kind expected = fixed.count(t.number)    ? Kind::Fixed
                              : listed.count(t.number) ? Kind::ListComposed
                                                       : Kind::FieldComposed;
        EXPECT_EQ(t.kind, expected);
        // On a set, count gives 0 or 1, so this demands an item list for 7, 31 and 32 and none for
        // the rest.
        EXPECT_EQ(t.itemList.has_value(), listed.count(t.number) == 1);
    }
}

// Every record can be built into a panel and composed: indexes in range, every field read
// by the composition, stored texts ending with a line break, compositions opened and closed.
TEST(Catalogue, EveryRecordIsWhole)
{
    for (const auto& t : TemplateCatalogue::instance()) {
        SCOPED_TRACE(t.number);
        EXPECT_FALSE(t.description.empty());
        EXPECT_GT(t.descriptionHeight, 0);
        for (const auto& field : t.fields) {
            // A caption of -1 means the field has no label of its own; other values index labels.
            // The size is cast to int below because -1 compared with an unsigned size would become
            // a huge number and fail.
            EXPECT_GE(field.caption, -1);
            EXPECT_LT(field.caption, static_cast<int>(t.labels.size()));
            EXPECT_GT(field.rect.width, 0);
        }
        if (t.kind == Kind::Fixed) {
            EXPECT_TRUE(t.fields.empty());
            EXPECT_TRUE(t.composition.empty());
        } else {
            // A set, because a composition may read one field at two places, as template 23 does,
            // and such a field must count once.
            std::set<int> used;
            for (const auto& piece : t.composition) {
                if (const auto* f = std::get_if<catalogue::FieldText>(&piece)) {
                    EXPECT_GE(f->field, 0);
                    EXPECT_LT(f->field, static_cast<int>(t.fields.size()));
                    used.insert(f->field);
                }
            }
            // Equal sizes prove that each field is read only together with the range checks above,
            // since an index out of range would also be counted in the set.
            EXPECT_EQ(used.size(), t.fields.size()) << "a field that composes nothing";
            const std::string code = testing_support::compose(t.number, testing_support::defaultsOf(t));
            // Every snippet that holds a script opens with the shared head; some are plain HTML.
            if (code.find("<SCRIPT") != std::string::npos) {
                EXPECT_TRUE(code.starts_with(catalogue::kScriptHead));
            }
            // Composed code ends without a line break, whereas the stored text, checked below,
            // ends with one.
            EXPECT_FALSE(code.ends_with("\r\n"));
        }
        if (!t.initialCode.empty()) {
            EXPECT_TRUE(t.initialCode.ends_with("\r\n"));
            if (t.initialCode.find("<SCRIPT") != std::string_view::npos) {
                EXPECT_TRUE(t.initialCode.starts_with(catalogue::kScriptHead));
            }
        }
    }
}

}  // namespace
