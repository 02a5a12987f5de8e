// The namespace of one engine's copy of the search, board_scan::NAME: the
// engine's parts (board-NAME.h) define TAVRIN_ENGINE as NAME before they
// include the shared headers, so that each of its symbols names its engine
// and no two engines can share one, whatever the compiler inlines. The
// namespace is inline, so that the code of one engine's files reaches its
// parts unqualified by engine, as board_scan::Search.
#ifndef TAVRIN_ENGINE
#error "include the engine's parts (board-portable.h, board-sse2.h) first"
#endif
