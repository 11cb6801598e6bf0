#include "foundation/value_lists.h"

namespace vantorex {

// The four lists are compiled once here rather than in every user.
template class TValue_List<std::uint16_t, 32760, Value_List_Operations::All>;
template class TValue_List<std::uint8_t, 65520, Value_List_Operations::No_Index_Of>;
template class TValue_List<std::int32_t, 16380, Value_List_Operations::No_Index_Of>;
template class TValue_List<std::uint32_t, 16380, Value_List_Operations::No_Index_Of_Delete_Or_Set>;

}  // namespace vantorex
