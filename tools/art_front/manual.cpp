// The manual page reached from the title menu: controls, rules and scoring.
#include "front_art.h"
#include "look.h"

namespace art {
namespace {

using namespace palette;

struct KeyRow {
  const char* key;
  const char* what;
};

void DrawControls(cairo_t* cr, double x, double y, double w) {
  Panel(cr, x, y, w, 262);
  PanelTab(cr, x + 12, y - 10, "操作方法　キーボード");
  const KeyRow rows[] = {
      {"←↑↓→", "移動"},
      {"Z", "ショット／決定"},
      {"X", "スロー＋音符奥義／キャンセル"},
      {"C", "早送り（リプレイ再生中）"},
      {"D", "スクリーンショット"},
      {"Q / Enter", "ポーズ"},
      {"Space", "ゲームをやめる"},
      {"Esc", "ソフトを終了"},
  };
  TextStyle what = Body(13);
  double ry = y + 22;
  for (const KeyRow& r : rows) {
    KeyCap(cr, x + 14, ry, r.key, 19);
    DrawText(cr, r.what, x + 104, ry + 2, what);
    ry += 25;
  }
  TextStyle pad = Body(12);
  pad.fill = kCyan;
  pad.wrapWidth = int(w - 28);
  DrawText(cr, "ゲームパッド：十字キー／スティックで移動、Aでショット、Bでスロー＋音符奥義。ボタンはコンフィグで変更できます。",
           x + 14, ry + 2, pad);
}

void DrawRules(cairo_t* cr, double x, double y, double w) {
  Panel(cr, x, y, w, 262);
  PanelTab(cr, x + 12, y - 10, "ルール");
  BulletList(cr, x + 12, y + 22, w - 24,
             {"全6ステージの縦スクロールシューティング。各ステージの最後にボスが待っています。",
              "敵や敵の弾に当たるとミス。残機がなくなるとゲームオーバー。ストーリーモードではコンティニューできます。",
              "敵を倒すと音符が出ます。集めた音符はキャラごとの特殊攻撃「音符奥義」に使います。",
              "パワーアップアイテムでショットが大きくなります。ミスするとパワーダウン。",
              "ミスの後はしばらく無敵。その間は音符も撃ち込み点も出ません。"},
             13, 6);
}

void DrawScoring(cairo_t* cr, double x, double y, double w) {
  Panel(cr, x, y, w, 104);
  PanelTab(cr, x + 12, y - 10, "得点");
  const double half = (w - 36) / 2;
  BulletList(cr, x + 12, y + 18, half,
             {"撃ち込み点：敵の近くで撃ち込むほど高得点。",
              "100万点ごとに残機が1つ増えます。",
              "コンフィグでショットパワーを上げると得点は下がります。"},
             12, 4);
  BulletList(cr, x + 24 + half, y + 18, half,
             {"クリアボーナス：残機×20000、音符×100、ショットを撃たずにクリアで300万、音符奥義なしで100万。",
              "クリア時の残機1つにつき1円。ショップでキャラや曲を買えます。"},
             12, 4);
}

}  // namespace

bool MakeManual(const std::string& dataDir) {
  Canvas c(640, 480);
  cairo_t* cr = c.cr();
  NightSky(cr, 640, 480, 2, kNight, Hex(0x2A1B5C));
  NoteDrift(cr, 0, 0, 640, 480, 14, 21, kCyan);
  DrawText(cr, "マニュアル", 22, 10, Heading(32));
  TextStyle sub = Latin(13);
  sub.fill = kGold;
  DrawText(cr, "HOW TO PLAY", 200, 26, sub);
  DrawControls(cr, 18, 64, 300);
  DrawRules(cr, 330, 64, 292);
  DrawScoring(cr, 18, 340, 604);
  TextStyle back = Body(13);
  back.align = Align::kCentre;
  back.fill = kGold;
  DrawText(cr, "ショットボタン（Z）でタイトルに戻ります", 320, 456, back);
  return c.SaveBmp32(dataDir + "/manual.bmp");
}

}  // namespace art
