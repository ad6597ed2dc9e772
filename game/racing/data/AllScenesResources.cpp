/*
 * Registers the level list assets with their fields, and by hand the field-less SplineResources
 * with an empty list.
 */
#include "game/racing/data/AllScenesResources.h"

VESSA_DATA_ASSET(Harrowdale::ScenesResource, "Harrowdale.ScenesResource", (sceneDataList))
VESSA_DATA_ASSET(Harrowdale::AllScenesResources, "Harrowdale.AllScenesResources", (scenesResources))

template <> struct vessa::reflect::Fields<Harrowdale::SplineResources> {
    static constexpr bool described = true;
    static auto list() { return std::tuple<>{}; }
};
namespace {
// The comma expression runs the registrations for their effect during static initialisation, then
// sets the constant to true.
[[maybe_unused]] const bool splineResourcesRegistered = (vessa::json::RegisterJsonHooks<Harrowdale::SplineResources>(
                                                             vessa::reflect::RegisterType<Harrowdale::SplineResources>(
                                                                 "Harrowdale.SplineResources")),
                                                         true);
}
