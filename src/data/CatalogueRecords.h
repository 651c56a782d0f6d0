// Look-ups shared by the catalogues, which each keep their records in a map by id.
#pragma once

#include <map>
#include <vector>

namespace kt_game_skyrift::CatalogueRecords {

// Every record, in ascending id order.
template <typename Info> std::vector<Info> inIdOrder(const std::map<int, Info>& records) {
    std::vector<Info> out;
    out.reserve(records.size());
    for (const auto& [id, info] : records)
        out.push_back(info);
    return out;
}

// The record of `id`, or a default-constructed record for an unknown id.
template <typename Info> Info byId(const std::map<int, Info>& records, int id) {
    auto it = records.find(id);
    return it == records.end() ? Info{} : it->second;
}

} // namespace kt_game_skyrift::CatalogueRecords
