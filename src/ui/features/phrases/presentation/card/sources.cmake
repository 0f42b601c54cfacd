# Sources of this area; paths relative to this file.
target_sources(quorvel_ui PRIVATE
)
