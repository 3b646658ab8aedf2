/*
 * Builds the shop panel's objects and hands the parts that change to a Shop component.
 * BuildShopPanel adds the Shop before the controls, because their tap handlers capture it by
 * reference, then makes the tabs, the preview, the pages and a row for each offer. Taps go to
 * Shop's Open, Preview and Act; the drawing is reached through the shop.preview callback, which
 * recolours the shapes held in Preview. Tab names, pages, preview groups and drawing functions are
 * indexed by the LookSlot value, so their order must match that enum.
 */
#include "content/ui/shop_panel.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "content/looks/looks.h"
#include "content/ui/ui_parts.h"
#include "game/ui/pause_while_open.h"
#include "game/ui/shop.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sr {
namespace {

using namespace ui_palette;

constexpr float kRowWidth = 940;  // canvas units
constexpr float kRowHeight = 124;
constexpr float kRowStep = 140;
// Centre of a page's first row, measured up from the card's centre. Rows step down through 150,
// 10, -130 and -270; the fourth ends at -332, above the action control, whose top is at -365. A
// fifth row at -410 would overlap that control.
constexpr float kFirstRowY = 150;
constexpr Vec2 kPreviewSize{940, 360};
constexpr float kPreviewY = 410;
constexpr int kPlatesDrawn = 8;  // in each of the preview's two stacks
constexpr const char* kTabNames[kLookSlots] = {"Plates", "Outfit", "Trim"};

// Scales the colour channels but forces alpha to 1, so the result is opaque whatever `c` was: red
// 0.5 at 0.8 gives 0.4.
Color Shade(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, 1};
}

Image& Piece(Transform& parent, const char* name, Vec2 size, Vec2 position, float radius,
             const char* sprite = "") {
  return Paint(CreateUiRect(parent, name, kCentre, size, position), kWhite, radius, sprite);
}

// The preview's three drawings, one shown at a time, recoloured for each look.
struct Preview {
  GameObject* groups[kLookSlots] = {};
  struct DrawnPlate {
    Image* rim;
    Image* body;
  };
  // Filled stack by stack, each from the bottom up: 0 to 7 are the left stack, 8 to 15 the right.
  // Show relies on this order to tell the stacks apart.
  std::vector<DrawnPlate> plates;
  // For shirt and trousers, entries 0 and 1 are the left and right limbs and entry 2 is the body
  // or the hips.
  Image *shirt[3] = {}, *trousers[3] = {}, *shoes[2] = {}, *hair = nullptr;
  Image *border[2] = {};

  // Const because it changes the images pointed to, not the pointers, which lets the callback call
  // it on its captured copy.
  void Show(const Look& look) const {
    for (int s = 0; s < kLookSlots; ++s)
      groups[s]->SetActive(static_cast<LookSlot>(s) == look.offer.slot);
    switch (look.offer.slot) {
      case LookSlot::Plates:
        // The index moves on by 2 for the second stack: with four kinds, plate 0 shows kind 0 and
        // plate 8 shows kind (8 + 2) % 4 = 2. The look needs at least one plate kind, as their
        // number is the divisor.
        for (std::size_t i = 0; i < plates.size(); ++i) {
          // The two stacks start at different kinds, as two hands would.
          const PlateLook& kind = look.plates[(i + i / kPlatesDrawn * 2) % look.plates.size()];
          plates[i].body->color = kind.body;
          // A plate with no rim of its own shows its edge a shade darker.
          plates[i].rim->color = kind.rim.a > 0 ? kind.rim : Shade(kind.body, 0.8f);
        }
        break;
      case LookSlot::Outfit:
        for (Image* part : shirt) part->color = look.outfit.shirt;
        for (Image* part : trousers) part->color = look.outfit.trousers;
        for (Image* part : shoes) part->color = look.outfit.shoes;
        hair->color = look.outfit.hair;
        break;
      case LookSlot::Trim:
        for (Image* edge : border) edge->color = look.trim;
        break;
    }
  }
};

void DrawPlates(Transform& group, Preview& preview) {
  for (const float x : {-190.0f, 190.0f}) {
    for (int i = 0; i < kPlatesDrawn; ++i) {
      const Vec2 at{x, -130.0f + 36.0f * static_cast<float>(i)};
      // The rim comes before the plate so that the plate lies over it. With the plate raised by 3,
      // the rim shows 10 units below it and 4 above.
      Image& rim = Piece(group, "Rim", {270, 46}, at, 23);
      Image& body = Piece(group, "Plate", {248, 32}, at + Vec2(0, 3), 16);
      preview.plates.push_back({&rim, &body});
    }
  }
}

void DrawRunner(Transform& group, Preview& preview) {
  constexpr Color kSkinTone{0.96f, 0.78f, 0.62f, 1};
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -1.0f : 1.0f;
    preview.shoes[side] = &Piece(group, "Shoe", {60, 26}, {32 * x, -152}, 13);
    preview.trousers[side] = &Piece(group, "Leg", {48, 124}, {30 * x, -80}, 14);
    preview.shirt[side] = &Piece(group, "Arm", {34, 92}, {80 * x, 50}, 17);
    // The hands and the head are not kept in the preview, so they hold this colour whichever
    // outfit is shown.
    Piece(group, "Hand", {36, 36}, {80 * x, -4}, 18, "circle").color = kSkinTone;
  }
  preview.trousers[2] = &Piece(group, "Hips", {112, 44}, {0, -10}, 14);
  preview.shirt[2] = &Piece(group, "Body", {124, 100}, {0, 52}, 26);
  Piece(group, "Head", {68, 68}, {0, 124}, 34, "circle").color = kSkinTone;
  preview.hair = &Piece(group, "Hair", {72, 32}, {0, 146}, 16);
}

void DrawTrack(Transform& group, Preview& preview) {
  Piece(group, "Floor", {420, 340}, {0, 0}, 0).color = {0.93f, 0.94f, 0.98f, 1};
  Piece(group, "Stripe", {14, 340}, {0, 0}, 0).color = {0.80f, 0.84f, 0.95f, 1};
  // Each border is centred at 228 and 36 wide, so its inner edge falls at 210, exactly the edge of
  // the 420-wide floor.
  preview.border[0] = &Piece(group, "Border", {36, 340}, {-228, 0}, 0);
  preview.border[1] = &Piece(group, "Border", {36, 340}, {228, 0}, 0);
}

Preview BuildPreview(World& world, Transform& card) {
  UiRect& box = CreateUiRect(card, "Preview", kCentre, kPreviewSize, {0, kPreviewY});
  Paint(box, kInk, 48);
  Preview preview;
  void (*draw[kLookSlots])(Transform&, Preview&) = {DrawPlates, DrawRunner, DrawTrack};
  for (int s = 0; s < kLookSlots; ++s) {
    // Each group fills the box, so the pieces' positions count from the box's centre. No group is
    // hidden here; the first Show leaves one of them active.
    UiRect& group =
        FullScreen(world, (std::string(kTabNames[s]) + " Preview").c_str(), box.transform());
    draw[s](group.transform(), preview);
    preview.groups[s] = &group.gameObject();
  }
  return preview;
}

// A look's row: its colours, its name, and its price with a coin or what the player has of it.
Shop::Card BuildRow(World& world, Transform& page, Shop& shop, std::size_t index, float y) {
  // `index` picks from Looks() here, while BuildShopPanel takes the slot from shop.offers at the
  // same index, so both lists must run in the same order.
  const Look& look = Looks()[index];
  UiRect& row = Control(
      world, look.name, page, kCentre, {kRowWidth, kRowHeight}, {0, y}, kBandLight,
      [&shop, index] { shop.Preview(index); }, shop, false);
  // Control makes its face as the first child; everything in the row hangs from the face, not from
  // the outer rectangle.
  Transform& face = row.transform().GetChild(0);
  Shop::Card card;
  card.face = Ref<Image>(face.gameObject().GetComponent<Image>());

  // Each colour in a white ring on a dark pill, so white and ink both show.
  UiRect& swatch = CreateUiRect(face, "Swatch", kCentre, {196, 84}, {-362, 0});
  Paint(swatch, kInk, 42);
  // The three colours sit at x = -58, 0 and 58. A 50-unit dot on a 62-unit ring leaves 6 units of
  // white around it.
  const std::array<Color, 3> colors = Swatch(look);
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const Vec2 at{-58.0f + 58.0f * static_cast<float>(i), 0};
    Piece(swatch.transform(), "Ring", {62, 62}, at, 31, "circle");
    Piece(swatch.transform(), "Dot", {50, 50}, at, 25, "circle").color = colors[i];
  }

  UiRect& name = CreateUiRect(face, "Name", kCentre, {390, 110}, {-75, 0});
  Caption(world, name.transform(), look.name, 72, kWhite, 4).alignment = TextAnchor::MiddleLeft;
  UiRect& price = CreateUiRect(face, "Price", kCentre, {250, 110}, {255, 0});
  Text& priceText = Caption(world, price.transform(), "", 72, kWhite, 4);
  priceText.alignment = TextAnchor::MiddleRight;
  card.price = Ref<Text>(priceText);
  // The tag's box spans 141 to 451 and so covers both the price (130 to 380) and the coin (388 to
  // 456). A row has room for either the tag or the price with its coin, not for both.
  UiRect& tag = CreateUiRect(face, "Tag", kCentre, {310, 110}, {296, 0});
  Text& tagText = Caption(world, tag.transform(), "", 72, kWhite, 4);
  tagText.alignment = TextAnchor::MiddleRight;
  card.tag = Ref<Text>(tagText);
  UiRect& coin = CreateUiRect(face, "Coin", kCentre, {68, 68}, {422, 0});
  Paint(coin, kWhite, 0, "coin");
  card.coin = Ref<GameObject>(coin.gameObject());
  return card;
}

}  // namespace

Shop& BuildShopPanel(World& world, GameObject& panel) {
  Transform& root = panel.transform();
  panel.AddComponent<PauseWhileOpen>();
  Image& dim = Paint(FullScreen(world, "Backdrop", root), kBlack.WithAlpha(0.55f));
  dim.raycastTarget = true;  // nothing behind the shop takes a touch while it is open

  UiRect& cardRect = CreateUiRect(root, "Card", kCentre, {1020, 1800}, {0, 0});
  Paint(cardRect, kCard, 72).raycastTarget = true;
  Transform& card = cardRect.transform();

  Shop& shop = panel.AddComponent<Shop>();
  shop.offers = LookOffers();
  shop.faces = {.card = kBandLight,
                .previewed = kSky,
                .tab = kBandDark,
                .openTab = kGold,
                .buy = kGold,
                .wear = kGreen,
                .worn = kMuted,
                .notEnough = kRed};

  UiRect& heading = CreateUiRect(card, "Heading", kCentre, {520, 130}, {-210, 810});
  Caption(world, heading.transform(), "Shop", 96, kWhite, 4).alignment = TextAnchor::MiddleLeft;
  UiRect& wallet = CreateUiRect(card, "ShopWallet", kCentre, {320, 110}, {320, 810});
  Paint(wallet, kInk, 55);
  Paint(CreateUiRect(wallet.transform(), "Coin", kCentre, {84, 84}, {-105, 0}), kWhite, 0, "coin");
  UiRect& count = CreateUiRect(wallet.transform(), "Coins", kCentre, {200, 100}, {45, 0});
  Text& coins = Caption(world, count.transform(), "0", 72, kGold, 4);
  coins.alignment = TextAnchor::MiddleLeft;
  shop.coins = Ref<Text>(coins);

  for (int s = 0; s < kLookSlots; ++s) {
    const auto slot = static_cast<LookSlot>(s);
    // The tabs stand at x = -320, 0 and 320. The handler takes `slot` by value because the loop
    // variable is gone by the time of a tap.
    UiRect& tab = Control(
        world, kTabNames[s], card, kCentre, {300, 120}, {-320.0f + 320.0f * static_cast<float>(s), 670},
        kBandDark, [&shop, slot] { shop.Open(slot); }, shop, false);
    Caption(world, tab.transform().GetChild(0), std::string(kTabNames[s]), 72, kWhite, 4);
    shop.tabs[static_cast<std::size_t>(s)] =
        Ref<Image>(tab.transform().GetChild(0).gameObject().GetComponent<Image>());
  }

  const Preview preview = BuildPreview(world, card);
  // The callback keeps its own copy of the preview, since the local one ends with this function.
  // The copy holds plain pointers, so it must not be called after the card's images are destroyed.
  shop.preview = [preview](const LookOffer& look) { preview.Show(LookOf(look)); };

  // Each slot counts its rows down separately, so offers of different slots may be mixed in the
  // list: the second offer for plates lands at y = 10 even when an outfit comes between the two.
  std::array<float, kLookSlots> nextY{};
  nextY.fill(kFirstRowY);
  for (int s = 0; s < kLookSlots; ++s) {
    GameObject& page = world.CreateObject(std::string(kTabNames[s]) + " Page", &card);
    page.AddComponent<UiRect>().Stretch();
    shop.pages[static_cast<std::size_t>(s)] = Ref<GameObject>(page);
  }
  for (std::size_t i = 0; i < shop.offers.size(); ++i) {
    const auto s = static_cast<std::size_t>(shop.offers[i].slot);
    // One card is added for each offer, in order, so cards[i] belongs to offers[i], and `i` is
    // also what the row's tap passes to Shop::Preview. The pages must exist by now, as rows are
    // built inside them.
    shop.cards.push_back(BuildRow(world, shop.pages[s]->transform(), shop, i, nextY[s]));
    nextY[s] -= kRowStep;
  }

  UiRect& act = Control(
      world, "ShopAction", card, kCentre, {760, 150}, {0, -440}, kGold, [&shop] { shop.Act(); },
      shop, false);
  shop.action = Ref<Text>(Caption(world, act.transform().GetChild(0), "", 76, kWhite, 4));
  shop.actionFace = Ref<Image>(act.transform().GetChild(0).gameObject().GetComponent<Image>());
  UiRect& note = CreateUiRect(card, "ShopNote", kCentre, {900, 100}, {0, -575});
  shop.note = Ref<Text>(Caption(world, note.transform(), "", 72, kGold, 4));

  DoneControl(world, "ShopDone", card, {420, 140}, {0, -735}, panel, shop);
  return shop;
}

void AddShopControl(World& world, UiRect& play, GameObject& shopPanel) {
  // The handler holds a Ref and looks the panel up at each tap, so a tap after the panel is gone
  // does nothing.
  Ref<GameObject> shop(shopPanel);
  UiRect& control = Control(
      world, "ShopButton", play.transform(), kCentre, {420, 150}, {0, -230}, kBandDark,
      [shop] {
        if (GameObject* panel = shop.get()) panel->SetActive(true);
      },
      play);
  Transform& face = control.transform().GetChild(0);
  Paint(CreateUiRect(face, "Coin", kCentre, {84, 84}, {-132, 0}), kWhite, 0, "coin");
  UiRect& label = CreateUiRect(face, "Label", kCentre, {240, 120}, {50, 0});
  Caption(world, label.transform(), "Shop", 84, kWhite, 4);
}

}  // namespace sr
