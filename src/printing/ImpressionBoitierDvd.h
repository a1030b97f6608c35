#pragma once
// The DVD box cover and the slim CD box cover print: the opened cover (back,
// spine band, front) turned a quarter turn clockwise on a portrait sheet, so
// that its height runs across the page and the back lies at the top. The two
// kinds differ only through the box name being printed, which picks the
// paper model, the layout options and the stretch option.

void ImpressionBoitierDvd();
