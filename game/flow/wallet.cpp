#include "game/flow/wallet.h"

#include <climits>

#include "platform/core/log.h"
#include "platform/store/settings_store.h"

namespace sr {

int Wallet::coins() const {
  // Text, a fraction or a number past the int range all read as something else through one
  // typed getter; the three together tell a whole count from the rest.
  const int held = store_.GetInt(kCoinsKey);
  if (held >= 0 && static_cast<float>(held) == store_.GetFloat(kCoinsKey) &&
      store_.GetString(kCoinsKey).empty())
    return held;
  log_.Warning("The stored coins are not a whole number from 0; the wallet goes on from 0.");
  store_.SetInt(kCoinsKey, 0);
  return 0;
}

void Wallet::Add(int amount) {
  if (amount <= 0) return;
  const int held = coins();
  store_.SetInt(kCoinsKey, held > INT_MAX - amount ? INT_MAX : held + amount);
}

bool Wallet::Spend(int price) {
  if (price < 0) return false;
  const int held = coins();
  if (price > held) return false;
  store_.SetInt(kCoinsKey, held - price);
  return true;
}

}  // namespace sr
