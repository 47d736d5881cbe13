// Nothing: the target exists to build a precompiled header others reuse.
