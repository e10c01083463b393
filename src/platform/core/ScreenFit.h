#pragma once

namespace df {

// How a scene's play area takes the window. Portrait: the largest 9:16 box, centred, with bars
// on the long sides. Whole: the whole window where it is wider than 9:16 (a narrower window
// keeps the portrait box); the scene lays itself out for the shape it gets. The shape is taken
// when the scene loads and kept while it runs: a resize later scales it, with bars if need be.
enum class ScreenFit { Portrait, Whole };

}  // namespace df
