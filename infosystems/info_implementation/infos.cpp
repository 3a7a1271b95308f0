/*
 * Writes the registry's debug line outside the header's templates, which pass the class name as
 * text.
 */
#include "infosystems/info_implementation/infos.h"

#include "engine/core/log.h"

namespace InfoSystems {

void Infos::WriteDebugLine(std::string_view what, std::string_view infoClass) {
    OwningRuntime().Log().Format(engine::LogType::Log, "[Infos]:\t{0} info of type #{1}#", what,
                                 infoClass);
}

}  // namespace InfoSystems
