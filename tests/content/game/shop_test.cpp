/*
 * Drives the shop by touch on two phone sizes and checks what buying and wearing do to the wallet,
 * the store and the runner. Coins and owned looks go into the store before Start, which loads the
 * first scene and waits for the title; Press then finds a button by its object name and taps it.
 * Results are read from three places: the shop's labels, the saved values, and the materials on
 * the runner, the plates and the track's border.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "content/game/game_content.h"
#include "content/looks/looks.h"
#include "game/flow/level_manager.h"
#include "game/flow/wallet.h"
#include "game/stacks/plate.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "game/ui/shop.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/shared_ui_assets.h"
#include "platform/testing/test_world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace sr {
namespace {

const Look& Named(const char* name) {
  for (const Look& look : Looks())
    if (std::string(look.name) == name) return look;
  // A failure that does not stop the test, followed by the first look, so the caller still gets a
  // valid reference.
  ADD_FAILURE() << "no look " << name;
  return Looks()[0];
}

struct Screen {
  int width, height;
};

void PrintTo(const Screen& s, std::ostream* out) {
  *out << s.width << "x" << s.height;
}

// The game from its first level with the title showing, at the size of a phone's screen; the
// shop is reached by touch, as a player reaches it.
class ShopTest : public ::testing::TestWithParam<Screen> {
 protected:
  void Start() {
    // The size is set before the scene loads, so the interface is laid out for it from the first
    // frame.
    tw.renderer().screen().SetSize(GetParam().width, GetParam().height);
    std::string error;
    ASSERT_TRUE(content.Load({}, tw->log(), error)) << error;
    tw->scenes().SetBuildList(content.BuildList());
    tw->LoadSceneNow(0);
    tw.StepSeconds(2.5);  // the title is built
  }
  void Press(const std::string& name) {
    GameObject* object = tw->FindObject(name);
    ASSERT_TRUE(object && object->activeInHierarchy()) << name;
    // The tap goes in at the centre of the button's place on the screen, and 0.2 seconds of frames
    // let the press and its effects go through.
    tw.Tap(object->GetComponent<UiRect>()->screenRect().center());
    tw.StepSeconds(0.2);
  }
  void OpenShop() {
    Press("ShopButton");
    ASSERT_TRUE(tw->FindObject("ShopPanel")->activeInHierarchy());
  }
  // The text shown under `name`; none when it is hidden.
  std::string TextOf(const char* name) {
    // The named object has to exist; only its text may be missing.
    const Text* text = tw->FindObject(name)->GetComponentInChildren<Text>();
    return text ? text->text : "";
  }
  bool Active(const char* name) {
    const GameObject* object = tw->FindObject(name);
    // A missing object counts as not active.
    return object && object->activeInHierarchy();
  }
  int Coins() { return Wallet(tw.store(), tw->log()).coins(); }

  // True when every plate in the runner's hands is one of `look`'s.
  bool HandsCarry(const Look& look) {
    const StackManager* rules = tw->FindObjectOfType<StackManager>();
    int seen = 0;
    for (const StackController* hand : {rules->rightStack.get(), rules->leftStack.get()})
      for (const Ref<Plate>& plate : hand->plates) {
        const std::string& name = plate->meshRenderer->sharedMaterial()->name();
        // A look can have several kinds of plate, so the material's name is searched for among all
        // of them; a single plate from another look gives false.
        const auto kind = std::find_if(look.plates.begin(), look.plates.end(),
                                       [&](const PlateLook& p) { return name == p.name; });
        if (kind == look.plates.end()) return false;
        ++seen;
      }
    // Empty hands give false, or the check would pass with nothing to look at.
    return seen > 0;
  }
  Color Shirt() {
    std::vector<MeshRenderer*> renderers;
    tw->FindObject("Runner")->GetComponentsInChildren(renderers);
    for (const MeshRenderer* renderer : renderers)
      if (renderer->sharedMaterial() && renderer->sharedMaterial()->name() == "Figure Shirt")
        return renderer->sharedMaterial()->color();
    ADD_FAILURE() << "no shirt";
    return {};
  }

  GameContent content;
  TestWorld tw;
  UiSystem ui{tw.world(), testing::SharedUiAssets()};
};

TEST_P(ShopTest, BuyingTakesTheCoinsAndTheRunWearsTheLook) {
  tw.store().SetInt("coins", 450);
  Start();
  OpenShop();
  EXPECT_EQ(TextOf("ShopWallet"), "450");
  Press("Gold Rim");
  EXPECT_EQ(TextOf("ShopAction"), "Buy for 200");
  EXPECT_FALSE(HandsCarry(Named("Gold Rim"))) << "a preview is not a purchase";
  Press("ShopAction");
  EXPECT_EQ(Coins(), 250);
  EXPECT_EQ(TextOf("ShopWallet"), "250");
  EXPECT_EQ(TextOf("ShopAction"), "Wearing");
  EXPECT_EQ(TextOf("Gold Rim"), "Gold Rim");
  // The first text on the card is the look's name, so the worn mark is reached through its Tag.
  EXPECT_EQ(tw->FindObject("Gold Rim")->transform().GetChild(0).FindDescendant("Tag")
                ->gameObject().GetComponentInChildren<Text>()->text,
            "Worn");
  EXPECT_TRUE(HandsCarry(Named("Gold Rim"))) << "the level puts it on at once";

  Press("Outfit");
  Press("Chef");
  Press("ShopAction");
  // Gold Rim took 200 of the 450, and Chef takes 150 of the 250 left.
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(Shirt(), Named("Chef").outfit.shirt);
  Press("ShopDone");
  EXPECT_FALSE(Active("ShopPanel"));
  Press("PlayButton");
  EXPECT_TRUE(HandsCarry(Named("Gold Rim")));
}

TEST_P(ShopTest, ALookDearerThanTheWalletSaysSoAndBuysNothing) {
  tw.store().SetInt("coins", 100);
  Start();
  OpenShop();
  Press("Midnight");
  EXPECT_EQ(TextOf("ShopAction"), "Not enough coins");
  // Midnight costs 700, and 100 are held. Pressing the button all the same must leave the coins
  // alone and save no owned look.
  EXPECT_EQ(TextOf("ShopNote"), "Need 600 more coins");
  Press("ShopAction");
  EXPECT_EQ(Coins(), 100);
  EXPECT_FALSE(tw.store().HasKey("looksOwned"));
  EXPECT_TRUE(HandsCarry(Named("Porcelain")));
  Press("Porcelain");
  EXPECT_EQ(TextOf("ShopAction"), "Wearing");
  EXPECT_EQ(TextOf("ShopNote"), "") << "shown only while coins are missing";
}

TEST_P(ShopTest, AnOwnedLookIsWornForNothingAndKeptForTheNextAttempt) {
  tw.store().SetInt("coins", 30);
  // The saved list holds lower-case names parted by commas, while the cards pressed below go by
  // the names shown to the player.
  tw.store().SetString("looksOwned", "neon,sunset");
  Start();
  OpenShop();
  Press("Neon");
  EXPECT_EQ(TextOf("ShopAction"), "Wear");
  Press("ShopAction");
  Press("Trim");
  Press("Sunset");
  Press("ShopAction");
  EXPECT_EQ(Coins(), 30);
  Press("ShopDone");

  tw->LoadSceneNow(tw->scenes().activeIndex());  // a retry builds the level again
  tw.Step(3);
  EXPECT_TRUE(HandsCarry(Named("Neon")));
  const MeshRenderer* border = tw->FindObject("Border")->GetComponent<MeshRenderer>();
  EXPECT_EQ(border->drawnMaterial()->color(), Named("Sunset").trim);
  // Only plates and trim were changed, so the outfit is still the one worn when nothing has been
  // chosen.
  EXPECT_EQ(Shirt(), Named("Red Tee").outfit.shirt);
}

// Opened over a level in play, the shop holds it still as the settings do.
TEST_P(ShopTest, HoldsALevelInPlayStill) {
  Start();
  Press("PlayButton");
  // The state and the panel are set directly, without touch. The tap on ShopDone then has to work
  // while the time scale is 0, or the level would stay frozen.
  LevelManager::Instance().state = LevelState::Playing;
  tw->FindObject("ShopPanel")->SetActive(true);
  tw.Step(2);
  EXPECT_FLOAT_EQ(tw->time().timeScale(), 0);
  Press("ShopDone");
  EXPECT_FLOAT_EQ(tw->time().timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ShopTest,
                         ::testing::Values(Screen{540, 960}, Screen{1080, 1920}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace sr
