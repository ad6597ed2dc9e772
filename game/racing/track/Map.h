#pragma once
// The component on a track map's template: its splines (element 0 is the track the racers follow)
// and the settings stored with the map for each spline and road generator, applied by Decompress.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RefJson.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineMesh.h"

namespace Harrowdale {

struct MapData_Curvex {
    vessa::Ref<vessa::SplineComputer> curvex;
    int32_t type = 0;        // 0 Catmull-Rom, 1 B-spline, 2 Bezier, 3 linear
    int32_t space = 0;       // 0 world, 1 local (not applied)
    int32_t sampleMode = 0;  // 0 default, 1 uniform, 2 optimized
    int32_t updateMode = 0;  // not applied: a placed map updates only when told
    int32_t sampleRate = 0;
};

struct MapData_Channel {
    std::string channelName;
    int32_t type = 0;  // 0 extrude, 1 place
    bool autoCount = false;
    int32_t count = 0;
    double clipFrom = 0, clipTo = 0;
};

struct MapData_Mesh {
    vessa::Ref<vessa::SplineMesh> splineMesh;
    std::vector<MapData_Channel> channels;

    // The first stored channel of that name; the all-zero record when none matches.
    const MapData_Channel& GetChannelData(const std::string& channelName) const;
    const MapData_Channel* FindChannelData(const std::string& channelName) const;
};

class Map : public vessa::Behaviour {
public:
    bool useSplit = false;  // whether the stored clip ranges of mesh channels are applied
    std::vector<vessa::Ref<vessa::SplineComputer>> curvexs;
    double startPercent = 0;
    std::vector<MapData_Curvex> _computerDatas;
    std::vector<MapData_Mesh> _meshDatas;
    std::vector<vessa::Ref<vessa::Figment>> ObstacleGroup;

    // The track spline, or nullptr when the map has none.
    vessa::SplineComputer* GetCurvex() const { return curvexs.empty() ? nullptr : curvexs.front().get(); }
    // A uniformly drawn spline; throws when there is none.
    vessa::SplineComputer* MainSpline() const;

    // Applies the stored settings to every spline and road generator and rebuilds them once.
    // A spline, generator or channel without a stored record keeps its authored settings and is
    // logged.
    void Decompress();

    const MapData_Curvex& GetComputerData(const vessa::SplineComputer* curvex) const;
    const MapData_Curvex* FindComputerData(const vessa::SplineComputer* curvex) const;
    const MapData_Mesh* GetMeshData(const vessa::SplineMesh* splineMesh) const;
};

}  // namespace Harrowdale

VESSA_FIELDS(Harrowdale::MapData_Curvex, (curvex, type, space, sampleMode, updateMode, sampleRate))
VESSA_FIELDS(Harrowdale::MapData_Channel, (channelName, type, autoCount, count, clipFrom, clipTo))
VESSA_FIELDS(Harrowdale::MapData_Mesh, (splineMesh, channels))
