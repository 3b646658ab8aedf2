#pragma once

namespace sr {

class GameObject;
class Shop;
class UiRect;
class World;

// Fills the (inactive) shop panel: the wallet, a tab for each slot, a preview of the look
// tapped last, a row for each look of the open slot with its price or whether it is owned or
// worn, the control that buys or wears the previewed look, and Done. Like the settings panel
// it holds a level in play still while it is open, and its controls do not squash. The
// level binds `Shop::onWear`.
Shop& BuildShopPanel(World& world, GameObject& panel);

// The title's way into the shop: a control under `play`, growing and shrinking with it.
void AddShopControl(World& world, UiRect& play, GameObject& shopPanel);

}  // namespace sr
