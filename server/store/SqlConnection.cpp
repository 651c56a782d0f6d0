// One connection to the database, whichever it is: statements with bound parameters in, rows of
// text cells out.
#include "server/store/SqlConnection.h"

#include <cstdlib>

namespace skyrift::server {

int64_t SqlRow::integer(size_t column) const {
    if (column >= cells.size() || !cells[column]) return 0;
    const std::string& cell = *cells[column];
    char* end = nullptr;
    long long value = std::strtoll(cell.c_str(), &end, 10);
    // An end pointer that has not moved means no digits were found; "12ab" still gives 12.
    return end == cell.c_str() ? 0 : value;
}

std::string SqlRow::text(size_t column) const {
    if (column >= cells.size() || !cells[column]) return "";
    return *cells[column];
}

} // namespace skyrift::server
