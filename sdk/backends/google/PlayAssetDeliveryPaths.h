#pragma once
// Where delivered asset packs are copied ("/pad_assets" under the data folder) and the paths the
// asset-loading configuration is to use: on the Google-store channel the run-time path points at
// the folder "aa" inside the copied packs.
#include <optional>
#include <string>

namespace Ostra {

class PlayAssetDeliveryPaths {
public:
    // The persistent data folder + "/pad_assets".
    static std::string RuntimePathRoot();
    // Worked out on first read and kept for the run.
    static const std::string& RuntimePath();
    static const std::string& BuildPath();
    // The asset-loading system's own defaults, read by name; none where that system is absent.
    static std::optional<std::string> GetFetchablesDefaultRuntimePath();
    static std::optional<std::string> GetFetchablesDefaultBuildPath();
    // The registered type of that full name, if any module has it.
    static const void* GetTyp(const std::string& fullName);
    static void ResetCache();  // tests: work the paths out again

private:
    static inline std::string _runtimePath;
    static inline std::string _buildPath;
};

}  // namespace Ostra
