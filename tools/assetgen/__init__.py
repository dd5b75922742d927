"""The art, sound and font generators of the asset pack (run through tools/make_assets.py)."""
