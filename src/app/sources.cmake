target_sources(quorvel_app PRIVATE
)
