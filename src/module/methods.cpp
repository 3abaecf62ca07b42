// The table of every method of the six classes, in class order and within a
// class in the order of its namespace, made from the subsystems' declarations.
#include "astronomy/docs.h"
#include "geometry/docs.h"
#include "mapgrid/docs.h"
#include "module/bodies.h"
#include "projection/docs.h"
#include "topology/docs.h"

namespace {

const MethodRecord kTable[] = {
    GEOMETRY_METHODS(DECLARE_RECORD)
    TOPOLOGY_METHODS(DECLARE_RECORD)
    MAPGRID_METHODS(DECLARE_RECORD)
    PROJECTION_METHODS(DECLARE_RECORD)
    ASTRONOMY_METHODS(DECLARE_RECORD)
};

}  // namespace

const MethodRecord* method_table(std::size_t* count) {
    *count = sizeof(kTable) / sizeof(kTable[0]);
    return kTable;
}
