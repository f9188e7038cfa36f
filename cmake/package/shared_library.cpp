// The shared library has no code of its own: it is the static archives, whole. A target needs one
// source, and this is it.
