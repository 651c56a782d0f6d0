// Placeholder translation unit so the game library exists before its first source.
namespace kt_game_skyrift { const char* gameVersion() { return "0.1.0"; } }
