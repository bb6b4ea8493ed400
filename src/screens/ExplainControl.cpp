/*
 * Composes the rules screen's rich text and puts it into one Text component. The wording is
 * assembled from literals on each call, with headings and one warning wrapped in colour and size
 * markup, and the keyboard help is appended last. Nothing is cached, and the two composing
 * functions are static, so they work without a scene.
 */
#include "screens/ExplainControl.h"

#include "engine/Math.h"
#include "engine/Scenes.h"
#include "engine/Text.h"
#include "foundation/StringUtility.h"
#include "match/MatchKeys.h"
#include "screens/VariableManager.h"

namespace {
// Colour is applied first and the size goes around it. The size of 30 stands out against the 27
// that BuildExplainScene sets for the body text.
std::string Heading(const char* text) {
    return StringUtility::ModifySize(StringUtility::ModifyColor(text, engine::Color{0, 0, 1, 1}), 30);
}
std::string Red(const char* text) {
    return StringUtility::ModifyColor(text, engine::Color{1, 0, 0, 1});
}
}  // namespace

void ExplainControl::Awake() {
    SetExplain();
}

void ExplainControl::Start() {
    // Tells the menu to open on its second panel, where the button to this screen is.
    VariableManager::instance()->m_bMainMenu = false;
    SetExplain();
}

void ExplainControl::ClickReturn() {
    engine::Scenes::Load("Menu");
}

void ExplainControl::SetExplain() {
    if (m_TextExplain) m_TextExplain->text = ExplainText() + "\n" + KeyboardText();
}

// Key names come from MatchKeys, so a label changed there also changes here. The conversions to
// std::string give each + a string operand.
std::string ExplainControl::KeyboardText() {
    std::string s;
    s += Heading("【キーボードで遊ぶ】") + "\n";
    s += "場札は画面の左から順に" + std::string(MatchKeys::MY_CARDS_LABEL) + "キーで出せます。" +
         std::string(MatchKeys::SWITCH_PILE_LABEL) + "キーで優先する台札を切り替えます。\n";
    s += "対戦モードでは、上側のプレイヤーが画面の左から順に" + std::string(MatchKeys::OTHER_CARDS_LABEL) +
         "キーで場札を出せます。\n";
    s += std::string(MatchKeys::PAUSE_LABEL) + "キーでゲームを一時停止します。\n";
    return s;
}

// Adjacent literals are joined at compile time, so a sentence split in mid-word over two source
// lines reads unbroken on screen. Line breaks appear only where \n is written.
std::string ExplainControl::ExplainText() {
    std::string s;
    s += "「スピード」の説明をします。\n\n";
    s += Heading("【概要】") + "\n";
    s += "プレイヤー数は2人でJokerを除いた52枚のトランプを使います。黒と赤のスートで分けた26枚ずつの手札を持"
         "ちます。\n";
    s += "プレイヤーは場に4枚のカード（場札）を表向きに置いておくようにします。場に置かれたカードを中央に置か"
         "れた台札につけていくことで場札をなくすことができます。\n";
    s += "場札を台札につけるとそれが新たな台札となります。足りなくなった場札は手札から補充して常に場に4枚のカ"
         "ードがあるようにします。\n";
    s += "双方がカードが出せなくなったら、仕切り直しとして手札からカードを台札として出します。\n";
    s += "先に手札と場札が全てなくなったら、勝利です。\n\n";
    s += Heading("【ゲームの流れ】") + "\n";
    s += "＜配札＞\nJokerを除いた52枚のトランプを黒と赤のスートで分けます。それぞれシャッフルした後、どちらか"
         "の組を選びます。\n\n";
    s += "＜準備＞\n手札から1枚ずつ4枚のカードを表向きに並べます。これは場札と呼びます。\n";
    s += "ゲーム中は場札がなくなるたびに手札からカードを補充します。場札を使い、補充のために手札を使う繰り返"
         "しで自分のカードをなくしていきます。\n\n";
    s += "＜ゲーム中：仕切り直し＞\nゲームの開始時とカードを出せなくなった時は仕切り直しを行います。本アプリ"
         "では「Ready」と表示されます。\n";
    s += "中央に自分と相手のカードを台札として出します。手札があれば手札から、手札がなければ場札から選んでカ"
         "ードを出します。台札が出たらカードの出し合いに戻ります。\n";
    s += "出すカードによっては仕切り直しが続くこともあります。\n\n";
    s += "＜ゲーム中：カードの出し合い＞\n中央にある台札にカードをつけることができます。\n";
    s += "つけれるカードは台札の数字と1ずれているものだけです。台札が10であれば9とJが置けます。";
    // Only this sentence is red: A next to K is the exception to the one-step rule just given.
    s += Red("AとKは1違いとして扱います。") + "\n";
    s += "自分と相手の台札のどちらにもカードはつけることができ、早い者勝ちです。カードがつけれたらそれを新た"
         "な台札として扱います。つけれないカードを出したときは場に戻さなくてはなりません。\n";
    s += "カードをつけて場札が4枚でなくなったら、手札からカードを補充します。カードをつけたらすぐに補充しなく"
         "てはいけません。\n";
    s += "自分と相手の両方がカードをつけることができなくなったら、仕切り直しとなります。\n\n";
    s += "＜勝敗について＞\n仕切り直しかカードの出し合いの最中に手札と場札の全てのカードがなくなったら、勝ち"
         "になります。\n";
    s += "先になくなった方が勝ちですが、同時に終わった場合は引き分けになります。\n\n";
    s += "＜本アプリでの操作について＞\n場札をタップすることでカードを出します。";
    // This part describes how the game picks a pile for a tapped card, so a change to that
    // behaviour needs a change to this wording as well.
    s += "つけられる台札があれば自動でそちらにカードを出します。2つの台札のどちらにも出せるときは、選択された"
         "台札の方に出します。\n";
    s += "選択された台札とは、黄色い枠がついている台札のことでタップすることで変更できます。はじめは自分の台"
         "札が選ばれています。またカードを出した場合そちらに選択が移ります。\n";
    return s;
}
