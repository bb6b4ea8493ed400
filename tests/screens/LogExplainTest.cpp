/*
 * Checks the two reading screens behind the menu's other panel, the match statistics and the
 * rules. The statistics tests boot first, put figures into the game log in memory, then open the
 * screen and compare its whole text. The rules come from static functions, so their wording is
 * checked without a world, once by its landmarks and once in full. A last test opens the rules
 * screen to show that it displays the same text and leads back to the other panel.
 */
#include "engine/RichText.h"
#include "engine/ScrollRect.h"
#include "save/SaveDataManager.h"
#include "screens/ExplainControl.h"
#include "screens/LogControl.h"
#include "screens/ScreensTestSupport.h"
#include "screens/VariableManager.h"

namespace {

// The block of a difficulty without matches: seven lines, counting the name and the blank line at
// the end. The rate reads 0.00% although there is no match count to divide by, and there is no
// line for a best time.
std::string EmptyBlock(const std::string& name) {
    return name +
           "\n"
           "　遊んだ回数　　　：0\n"
           "　勝った回数　　　：0\n"
           "　負けた回数　　　：0\n"
           "　引き分けた回数　：0\n"
           "　勝率　　　　　　：0.00%\n"
           "\n";
}

class LogTest : public ScreensTest {
protected:
    // Expects the menu to be booted already, unlike a helper that boots by itself, so that a test
    // can change the game log between the boot and the opening of the screen.
    void OpenLog() {
        TapAndStep("Canvas/SafeArea/Panel/ToOther");
        TapAndStep("Canvas/SafeArea/PanelOther/Log");
        ASSERT_EQ(world.activeSceneName(), "Log");
        world.Step();
    }
};

TEST_F(LogTest, WithoutMatchesEveryBlockReadsZero) {
    BootToMenu();
    OpenLog();
    EXPECT_FALSE(VariableManager::instance()->m_bMainMenu);
    EXPECT_EQ(TextAt("Canvas/SafeArea/Panel/Scroll/Text"),
              EmptyBlock("初級") + EmptyBlock("中級") + EmptyBlock("上級") + EmptyBlock("特級"));
}

TEST_F(LogTest, FiguresOfADifficultyWithWinsDrawsAndABestTime) {
    BootToMenu();
    SD_GameLog* gameLog = SaveDataManager::instance()->GAME_LOG();
    auto* hard = gameLog->GetRoleRecord().GetDR(Defines::Game::E_DIFFICULTY::HARD);
    // Four matches with 3 wins and 1 loss leave 0 draws and give 3 / 4 = 75.00%. The time 83.456
    // is rounded to 83.46 seconds.
    hard->PLAY_COUNT(4);
    hard->WIN_COUNT(3);
    hard->LOSE_COUNT(1);
    hard->HIGH_SCORE(83.456f);
    auto* easy = gameLog->GetRoleRecord().GetDR(Defines::Game::E_DIFFICULTY::EASY);
    // No losses and no draws are set. The draws come out as what is left over, 3 - 1 - 0 = 2, and
    // the rate as 1 / 3 = 33.33%.
    easy->PLAY_COUNT(3);
    easy->WIN_COUNT(1);
    easy->HIGH_SCORE(120.0f);
    OpenLog();
    const std::string text = TextAt("Canvas/SafeArea/Panel/Scroll/Text");
    // The hard figures were filled in first, but the blocks follow the order of the difficulties.
    // The best time adds an eighth line to the blocks that have one.
    EXPECT_EQ(text,
              "初級\n"
              "　遊んだ回数　　　：3\n"
              "　勝った回数　　　：1\n"
              "　負けた回数　　　：0\n"
              "　引き分けた回数　：2\n"
              "　勝率　　　　　　：33.33%\n"
              "　ハイスコア　　　：120.00秒\n\n" +
                  EmptyBlock("中級") +
                  "上級\n"
                  "　遊んだ回数　　　：4\n"
                  "　勝った回数　　　：3\n"
                  "　負けた回数　　　：1\n"
                  "　引き分けた回数　：0\n"
                  "　勝率　　　　　　：75.00%\n"
                  "　ハイスコア　　　：83.46秒\n\n" +
                  EmptyBlock("特級"));
}

TEST_F(LogTest, TheStatisticsScrollWhenTheyAreTallerThanTheirBox) {
    BootToMenu();
    OpenLog();
    auto* scroll = Find<engine::ScrollRect>("Canvas/SafeArea/Panel/Scroll");
    ASSERT_NE(scroll, nullptr);
    // One more frame passes before the range is read, so that the text has been laid out.
    world.Step();
    EXPECT_GT(scroll->ScrollRange(), 0.0f) << "four blocks of seven lines do not fit without scrolling";
    engine::GameObject* text = Find("Canvas/SafeArea/Panel/Scroll/Text");
    const engine::Vector2 from = Find("Canvas/SafeArea/Panel/Scroll")->rect().WorldRect().center();
    // The whole drag is queued as three events of the same pointer and handled by the one Step
    // below. The pointer moves up by 200, and the text has to follow it upwards.
    world.PushPointer({0, engine::PointerPhase::Down, from});
    world.PushPointer({0, engine::PointerPhase::Move, {from.x, from.y + 200}});
    world.PushPointer({0, engine::PointerPhase::Up, {from.x, from.y + 200}});
    world.Step();
    EXPECT_GT(text->rect().anchoredPosition().y, 0.0f);
    // The drag must not count as a tap on something that leaves the screen.
    EXPECT_EQ(world.activeSceneName(), "Log");
}

TEST(ExplainText, HasTwoBlueHeadingsAndOneRedSentence) {
    const std::string text = ExplainControl::ExplainText();
    const std::string blue = "<size=30><color=#0000FFFF>";
    // With a start position of 0, rfind can match nowhere but at the front, so a result of 0 means
    // that the text begins with this.
    EXPECT_EQ(text.rfind("「スピード」の説明をします。\n\n" + blue + "【概要】</color></size>\n", 0), 0u);
    EXPECT_NE(text.find(blue + "【ゲームの流れ】</color></size>\n"), std::string::npos);
    int headings = 0;
    // The search goes on one character behind the last hit, so the loop ends after counting both
    // headings.
    for (auto at = text.find(blue); at != std::string::npos; at = text.find(blue, at + 1))
        ++headings;
    EXPECT_EQ(headings, 2);
    // The red sentence follows its line without a break.
    EXPECT_NE(
        text.find("台札が10であれば9とJが置けます。<color=#FF0000FF>AとKは1違いとして扱います。</color>\n"),
        std::string::npos);
    // Counts the parsed runs and not the tags, so the check is on the colour a reader would see.
    // The blue headings are runs too, hence the comparison with pure red.
    int reds = 0;
    for (const auto& run : engine::ParseRichText(text))
        if (run.hasColor && run.color == engine::Color(1, 0, 0, 1)) ++reds;
    EXPECT_EQ(reds, 1);
    EXPECT_NE(text.find("場札をタップすることでカードを出します。つけられる台札があれば"), std::string::npos);
    EXPECT_TRUE(text.ends_with("またカードを出した場合そちらに選択が移ります。\n"));
}

// The whole rules text, piece by piece as it is written, so that no piece
// can go missing or change unnoticed.
TEST(ExplainText, IsEveryPieceInOrder) {
    const std::string blue = "<size=30><color=#0000FFFF>";
    const std::string end = "</color></size>";
    // Neighbouring literals are joined with nothing between them, so where the source lines are
    // split has no meaning; a new line in the text comes from \n alone. The plus signs are needed
    // where the string variables for the heading tags come in.
    const std::string expected =
        "「スピード」の説明をします。\n\n" + blue + "【概要】" + end + "\n" +
        "プレイヤー数は2人でJokerを除いた52枚のトランプを使います。黒と赤のスートで分けた26枚ずつの手札を持ち"
        "ます。\n"
        "プレイヤーは場に4枚のカード（場札）を表向きに置いておくようにします。場に置かれたカードを中央に置か"
        "れた台札に"
        "つけていくことで場札をなくすことができます。\n"
        "場札を台札につけるとそれが新たな台札となります。足りなくなった場札は手札から補充して常に場に4枚のカ"
        "ードがある"
        "ようにします。\n"
        "双方がカードが出せなくなったら、仕切り直しとして手札からカードを台札として出します。\n"
        "先に手札と場札が全てなくなったら、勝利です。\n\n" +
        blue + "【ゲームの流れ】" + end + "\n" +
        "＜配札＞\nJokerを除いた52枚のトランプを黒と赤のスートで分けます。それぞれシャッフルした後、どちらか"
        "の組を選びます"
        "。\n\n"
        "＜準備＞\n手札から1枚ずつ4枚のカードを表向きに並べます。これは場札と呼びます。\n"
        "ゲーム中は場札がなくなるたびに手札からカードを補充します。場札を使い、補充のために手札を使う繰り返し"
        "で自分の"
        "カードをなくしていきます。\n\n"
        "＜ゲーム中：仕切り直し＞\nゲームの開始時とカードを出せなくなった時は仕切り直しを行います。本アプリで"
        "は「Ready」と"
        "表示されます。\n"
        "中央に自分と相手のカードを台札として出します。手札があれば手札から、手札がなければ場札から選んでカー"
        "ドを出しま"
        "す。台札が出たらカードの出し合いに戻ります。\n"
        "出すカードによっては仕切り直しが続くこともあります。\n\n"
        "＜ゲーム中：カードの出し合い＞\n中央にある台札にカードをつけることができます。\n"
        "つけれるカードは台札の数字と1ずれているものだけです。台札が10であれば9とJが置けます。"
        "<color=#FF0000FF>AとKは1違いとして扱います。</color>\n"
        "自分と相手の台札のどちらにもカードはつけることができ、早い者勝ちです。カードがつけれたらそれを新たな"
        "台札として"
        "扱います。つけれないカードを出したときは場に戻さなくてはなりません。\n"
        "カードをつけて場札が4枚でなくなったら、手札からカードを補充します。カードをつけたらすぐに補充しなく"
        "てはいけませ"
        "ん。\n"
        "自分と相手の両方がカードをつけることができなくなったら、仕切り直しとなります。\n\n"
        "＜勝敗について＞\n仕切り直しかカードの出し合いの最中に手札と場札の全てのカードがなくなったら、勝ちに"
        "なります。\n"
        "先になくなった方が勝ちですが、同時に終わった場合は引き分けになります。\n\n"
        "＜本アプリでの操作について＞\n場札をタップすることでカードを出します。"
        "つけられる台札があれば自動でそちらにカードを出します。2つの台札のどちらにも出せるときは、選択された"
        "台札の方に出し"
        "ます。\n"
        "選択された台札とは、黄色い枠がついている台札のことでタップすることで変更できます。はじめは自分の台札"
        "が選ばれて"
        "います。またカードを出した場合そちらに選択が移ります。\n";
    EXPECT_EQ(ExplainControl::ExplainText(), expected);
}

TEST(ExplainText, KeyboardPartNamesEveryKeyOfTheMatch) {
    const std::string text = ExplainControl::KeyboardText();
    // Names the keys as they stand in the text, grouped the way they are listed there; the stream
    // at the end tells which group was not found.
    for (const char* keys : {"A S D Fキー", "J K L ;キー", "スペースキー", "Escキー"})
        EXPECT_NE(text.find(keys), std::string::npos) << keys;
}

// Needs no helpers beyond the common ones, so it runs on the base fixture directly.
TEST_F(ScreensTest, RulesScreenShowsTheRulesAndReturnsToTheOtherPanel) {
    BootToMenu();
    TapAndStep("Canvas/SafeArea/Panel/ToOther");
    TapAndStep("Canvas/SafeArea/PanelOther/Explain");
    world.Step();
    // The rules already end in a line break, so the added one leaves an empty line before the
    // keyboard part.
    EXPECT_EQ(TextAt("Canvas/SafeArea/Panel/Scroll/Viewport/Content"),
              ExplainControl::ExplainText() + "\n" + ExplainControl::KeyboardText());
    // Opening the rules clears this flag, and the return below therefore lands on the other panel.
    EXPECT_FALSE(VariableManager::instance()->m_bMainMenu);
    TapAndStep("Canvas/SafeArea/ReturnButton");
    world.Step();
    EXPECT_TRUE(Find("Canvas/SafeArea/PanelOther")->activeInHierarchy());
}

}  // namespace
