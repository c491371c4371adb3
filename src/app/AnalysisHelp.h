#pragma once

#include <QString>

namespace zenta {

// The guide's section on the chart analysis lists (patterns, declinations,
// dignities, lots, fixed stars), as HTML in the guide's own style.
QString analysisHelpText();

} // namespace zenta
