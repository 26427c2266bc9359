#pragma once
// A tile of the skins screen: one catalogue entry. Only what the social
// pages need of it exists so far (its entry and whether it is unlocked).
#include "engine/core/Component.h"
#include "progression/SkinObject.h"

namespace vorple {

class SkinItem : public engine::Component {
 public:
  int itemIndex = 0;
  int skinIndex = 0;
  SkinObject& GetSkinObject() { return skinObject; }

 protected:
  SkinObject skinObject;
};

}  // namespace vorple
