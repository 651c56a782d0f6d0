// Readies a fresh machine to serve: the folders the server keeps its files in
// (owner-only), the two signature texts shared with the game (made up when
// none are set, and written to the settings file the game reads too), and the
// database with its schema. Run by "skyrift-server init" and by a first start
// that finds no signature texts.
//
// Depends on: ServerFolders, Digest (the secure random source), Database.
#pragma once

#include <functional>
#include <string>

#include "server/app/ServerOptions.h"

namespace skyrift::server {

class ServerInit {
public:
    // How a step tells the operator what it did (never a secret's value).
    using Say = std::function<void(const std::string&)>;

    // Makes up each signature text `options` lacks and appends it to the
    // settings file at `settingsPath`, which ends up readable by its owner
    // only. False, with the reason said, when the file cannot be written.
    [[nodiscard]] static bool provideSignatureTexts(ServerOptions& options, const std::string& settingsPath,
                                                    const Say& say);
    // Everything above, then the database's folder and schema.
    [[nodiscard]] static bool run(ServerOptions& options, const std::string& settingsPath, const Say& say);
};

} // namespace skyrift::server
