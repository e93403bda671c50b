# Placeholder until the asset generator lands: the target exists so tests can depend on it.
add_custom_target(kelvarin_assets ALL)
