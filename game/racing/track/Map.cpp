/*
 * Restores a placed map from the records stored with it. Decompress pairs each child spline and
 * road generator with its record by component identity, and channels by name, copies the stored
 * values over and rebuilds. Splines are finished before the road generators, so the roads are
 * generated along the restored curves. Automatic updates are switched off on the way, so later
 * changes to a placed map need an explicit rebuild.
 */
#include "game/racing/track/Map.h"
#include "engine/core/ComponentRegistration.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace Harrowdale {

namespace {
// Shared zero records give the reference-returning getters something valid to return. They look
// the same as a stored record full of zeros, so use the Find methods where absence matters.
const MapData_Curvex kNoCurvexData{};
const MapData_Channel kNoChannelData{};
}  // namespace

const MapData_Channel* MapData_Mesh::FindChannelData(const std::string& channelName) const {
    for (auto& c : channels)
        if (c.channelName == channelName) return &c;
    return nullptr;
}

const MapData_Channel& MapData_Mesh::GetChannelData(const std::string& channelName) const {
    const MapData_Channel* c = FindChannelData(channelName);
    return c ? *c : kNoChannelData;
}

// Each call draws anew, so two calls can return different splines. Code that needs the track
// itself uses GetCurvex.
vessa::SplineComputer* Map::MainSpline() const {
    if (curvexs.empty()) throw std::runtime_error("No main curvex.");
    return curvexs[vessa::Random::Range(0, static_cast<int>(curvexs.size()))].get();
}

// Compares addresses, so the stored reference must point to this very component and not to a copy
// of it.
const MapData_Curvex* Map::FindComputerData(const vessa::SplineComputer* curvex) const {
    for (auto& d : _computerDatas)
        if (d.curvex.get() == curvex) return &d;
    return nullptr;
}

const MapData_Curvex& Map::GetComputerData(const vessa::SplineComputer* curvex) const {
    const MapData_Curvex* d = FindComputerData(curvex);
    return d ? *d : kNoCurvexData;
}

const MapData_Mesh* Map::GetMeshData(const vessa::SplineMesh* splineMesh) const {
    for (auto& d : _meshDatas)
        if (d.splineMesh.get() == splineMesh) return &d;
    return nullptr;
}

void Map::Decompress() {
    for (vessa::SplineComputer* spline : GetComponentsInChildren<vessa::SplineComputer>()) {
        // The pointer lookup tells a missing record from a zero one; using the zero record here
        // would overwrite the authored type and sample rate.
        if (const MapData_Curvex* data = FindComputerData(spline)) {
            spline->type = static_cast<vessa::Spline::Type>(data->type);
            spline->sampleMode = static_cast<vessa::Spline::SampleMode>(data->sampleMode);
            spline->sampleRate = data->sampleRate;
        } else {
            vessa::Debug::LogWarning("map " + figment().name() + ": no stored settings for the spline " +
                                     spline->figment().name() + "; its authored settings stay");
        }
        spline->multithreaded = false;
        spline->rebuildOnAwake = false;
        spline->updateMode = vessa::Spline::UpdateMode::None;
        // Needed because the update mode was just set to None: without this call the new type and
        // sample rate would not take effect.
        spline->RebuildImmediate();
    }
    for (vessa::SplineMesh* mesh : GetComponentsInChildren<vessa::SplineMesh>()) {
        const MapData_Mesh* data = GetMeshData(mesh);
        if (!data)
            vessa::Debug::LogWarning("map " + figment().name() + ": no stored settings for the road generator " +
                                     mesh->figment().name() + "; its authored channels stay");
        mesh->buildOnAwake = false;
        mesh->autoUpdate = false;
        mesh->updateMethod = vessa::SplineMesh::UpdateMethod::Update;
        for (auto& channel : mesh->channels) {
            // A generator without a record leaves its channels as authored, and the warning above
            // covers them all; the one below is for a single missing channel.
            const MapData_Channel* stored = data ? data->FindChannelData(channel.name) : nullptr;
            if (stored) {
                channel.type = static_cast<vessa::SplineMeshChannel::Type>(stored->type);
                channel.autoCount = stored->autoCount;
                channel.count = stored->count;
                // Without useSplit the channel keeps its authored clip range, although its type
                // and count were replaced.
                if (useSplit) channel.SetClipRange(stored->clipFrom, stored->clipTo);
            } else if (data) {
                vessa::Debug::LogWarning("map " + figment().name() + ": no stored settings for the channel " +
                                         channel.name + " of " + mesh->figment().name());
            }
            channel.Refresh();
        }
        // Runs once after all channels are set, so the road is not regenerated for each channel.
        mesh->RebuildImmediate();
    }
    vessa::Debug::Log("Map decompression is complete");
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::Map, "Harrowdale.Map", (useSplit, curvexs, startPercent, _computerDatas, _meshDatas, ObstacleGroup))
