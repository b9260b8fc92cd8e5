// The layered animation that a battle action plays on a unit for an effect (an explosion's look,
// for one): a one-entry list of layer, animation group and animation. Stateless; used through
// one process-wide instance.
#pragma once

namespace core2d {
class CCArray;
}  // namespace core2d

class NBAnimation {
public:
    static NBAnimation* getSingleton();

    // An autoreleased array of LayerAnimation: empty for a group of 0 or less, otherwise one
    // entry (layer, group, animation). The first two arguments (a facing and an action code)
    // take no part.
    core2d::CCArray* getEffect(int first, int dir, int group, int animation, int layer);

private:
    NBAnimation() = default;
};
