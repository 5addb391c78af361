/*
 * Registers the information box's text fields and fills them in.
 */
#include "game/ui/popup/PopupInformation.h"

#include "engine/ui/Text.h"
#include "game/ui/popup/PopupFields.h"

namespace game {

void PopupInformation::Register(engine::ComponentRegistry& registry) {
    Fields<PopupInformation>(registry, "PopupInformation")
        .Ref("txtHeader", &PopupInformation::txtHeader)
        .Ref("txtContent", &PopupInformation::txtContent)
        .Ref("txtButton", &PopupInformation::txtButton);
}

// The shorter overloads end here with their default texts. A label missing from the template is
// skipped, and the others are still set.
void PopupInformation::SetData(const std::string& header, const std::string& content, const std::string& butotn) {
    if (txtHeader != nullptr) txtHeader->text = header;
    if (txtContent != nullptr) txtContent->text = content;
    if (txtButton != nullptr) txtButton->text = butotn;
}

}  // namespace game
