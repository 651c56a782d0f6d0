// The kind of a store item, as sent and read back in "itemType".
#pragma once

namespace kt_game_skyrift {

enum ItemType { ITEM_TYPE_CRAFT = 1, ITEM_TYPE_BULLET = 2 };

} // namespace kt_game_skyrift
